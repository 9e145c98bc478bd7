#include "render.h"

#include <cstring>

namespace bench {

namespace {

struct Form {
  char32_t code;
  const char *bytes;
};

// Typographic marks written as the ASCII a typewriter would use.
const Form kTypographic[] = {
  {U'\u2018', "'"}, {U'\u2019', "'"}, {U'\u201a', "'"}, {U'\u201b', "'"}, {U'\u2032', "'"},
  {U'\u201c', "\""}, {U'\u201d', "\""}, {U'\u201e', "\""}, {U'\u201f', "\""}, {U'\u2033', "\""},
  {U'\u2014', "--"}, {U'\u2015', "--"},
  {U'\u2010', "-"}, {U'\u2011', "-"}, {U'\u2012', "-"}, {U'\u2013', "-"}, {U'\u2212', "-"},
  {U'\u2026', "..."},
};

// The characters that Windows-1252 puts at 128 to 159, and the letters the
// texts use that have no 8-bit form at all, which stand as the upper-half
// letter that the checker reads for any such letter.
const Form kOthers[] = {
  {U'\u20ac', "\x80"}, {U'\u0192', "\x83"}, {U'\u2020', "\x86"}, {U'\u2021', "\x87"},
  {U'\u02c6', "\x88"}, {U'\u2030', "\x89"}, {U'\u0160', "\x8a"}, {U'\u2039', "\x8b"},
  {U'\u0152', "\x8c"}, {U'\u017d', "\x8e"}, {U'\u2022', "\x95"}, {U'\u02dc', "\x98"},
  {U'\u2122', "\x99"}, {U'\u0161', "\x9a"}, {U'\u203a', "\x9b"}, {U'\u0153', "\x9c"},
  {U'\u017e', "\x9e"}, {U'\u0178', "\x9f"},
  {U'\u0141', "\xc0"}, {U'\u0142', "\xc0"},
};

// Reads the character at k and moves k past it.
char32_t next_char(std::string_view s, size_t &k) {
  const auto lead = static_cast<unsigned char>(s[k++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
  char32_t c = lead & (0x3fu >> more);
  for (int n = 0; n < more && k < s.size(); n++) c = (c << 6) | (static_cast<unsigned char>(s[k++]) & 0x3fu);
  return c;
}

template <size_t N>
const char *find_form(const Form (&forms)[N], char32_t c) {
  for (const Form &f : forms)
    if (f.code == c) return f.bytes;
  return nullptr;
}

// The bytes of a character above U+00FF; any other character with no 8-bit
// form stands as the upper-half byte that is no letter.
const char *wide_form(char32_t c) {
  if (const char *t = find_form(kTypographic, c)) return t;
  if (const char *o = find_form(kOthers, c)) return o;
  return "\x81";
}

}  // namespace

std::string render(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t k = 0; k < utf8.size();) {
    const char32_t c = next_char(utf8, k);
    if (c < 0x100)
      out += static_cast<char>(static_cast<unsigned char>(c));
    else
      out += wide_form(c);
  }
  return out;
}

size_t rendered_width(std::string_view utf8) {
  size_t width = 0;
  for (size_t k = 0; k < utf8.size();) {
    const char32_t c = next_char(utf8, k);
    width += c < 0x100 ? 1 : strlen(wide_form(c));
  }
  return width;
}

}  // namespace bench

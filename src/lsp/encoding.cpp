#include "lsp/encoding.h"

namespace scrutext::lsp {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The units of one character of len bytes.
int64_t char_units(size_t len, Encoding e) {
  switch (e) {
    case Encoding::utf8: return static_cast<int64_t>(len);
    case Encoding::utf16: return len == 4 ? 2 : 1;
    case Encoding::utf32: return 1;
  }
  return 1;
}

}  // namespace

Encoding negotiate(const nlohmann::json &caps) {
  if (!caps.is_object()) return Encoding::utf16;
  auto general = caps.find("general");
  if (general == caps.end() || !general->is_object()) return Encoding::utf16;
  auto offered = general->find("positionEncodings");
  if (offered == general->end() || !offered->is_array()) return Encoding::utf16;
  for (const auto &e : *offered) {
    if (e == "utf-8") return Encoding::utf8;
    if (e == "utf-16") return Encoding::utf16;
    if (e == "utf-32") return Encoding::utf32;
  }
  return Encoding::utf16;
}

const char *name(Encoding e) {
  switch (e) {
    case Encoding::utf8: return "utf-8";
    case Encoding::utf16: return "utf-16";
    case Encoding::utf32: return "utf-32";
  }
  return "utf-16";
}

size_t sequence_length(std::string_view text, size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (len == 0 || i + len > text.size()) return 1;
  for (size_t k = 1; k < len; ++k)
    if (!continuation(static_cast<unsigned char>(text[i + k]))) return 1;
  auto c1 = static_cast<unsigned char>(text[i + 1]);
  // Overlong forms, surrogates and code points above U+10FFFF are no characters.
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
    return 1;
  return len;
}

int64_t units(std::string_view bytes, Encoding e) {
  if (e == Encoding::utf8) return static_cast<int64_t>(bytes.size());
  int64_t n = 0;
  for (size_t i = 0; i < bytes.size();) {
    size_t len = sequence_length(bytes, i);
    n += char_units(len, e);
    i += len;
  }
  return n;
}

size_t advance(std::string_view line, int64_t count, Encoding e) {
  size_t i = 0;
  while (i < line.size() && count > 0) {
    size_t len = sequence_length(line, i);
    int64_t u = char_units(len, e);
    if (u > count) break;
    count -= u;
    i += len;
  }
  return i;
}

}  // namespace scrutext::lsp

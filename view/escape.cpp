#include "escape.h"

#include <array>

#include "cp1252.h"

namespace scrutext::view {

namespace {

constexpr uint32_t kControlPictures = 0x2400;  // U+2400 SYMBOL FOR NULL, then one per control
constexpr uint32_t kDeletePicture = 0x2421;
constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kHyphen = 0x2010;           // shows the soft hyphen, which browsers hide
constexpr unsigned char kSoftHyphen = 0xAD;

// A byte shown by a stand-in character; its value, in hex, on hovering.
std::string marked(unsigned char b, uint32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = "<span class=\"x\" title=\"0x";
  s += kHex[b >> 4];
  s += kHex[b & 15];
  s += "\">";
  append_utf8(s, c);
  s += "</span>";
  return s;
}

std::string html_of(unsigned char b) {
  switch (b) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: break;
  }
  if (b < 32) return marked(b, kControlPictures + b);
  if (b == 127) return marked(b, kDeletePicture);
  if (b == kSoftHyphen) return marked(b, kHyphen);
  if (!cp1252_defined(b)) return marked(b, kReplacement);
  std::string s;
  append_utf8(s, cp1252_char(b));
  return s;
}

const std::array<std::string, 256> &html_table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; b++) t[static_cast<size_t>(b)] = html_of(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

// The length of the well-formed UTF-8 sequence at s, or 0 when there is none.
size_t utf8_length(const unsigned char *s, size_t n) {
  unsigned char c = s[0];
  size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  if (c >= 0xF5 || len == 0 || len > n) return 0;
  for (size_t k = 1; k < len; k++)
    if ((s[k] & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF.
  if (c == 0xE0 && s[1] < 0xA0) return 0;
  if (c == 0xED && s[1] >= 0xA0) return 0;
  if (c == 0xF0 && s[1] < 0x90) return 0;
  if (c == 0xF4 && s[1] >= 0x90) return 0;
  return len;
}

// The bytes that stand for themselves in HTML: printable ASCII but for the markup characters.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int b = 0x20; b < 0x7F; b++) t[static_cast<size_t>(b)] = true;
  for (char c : {'&', '<', '>', '"', '\''}) t[static_cast<unsigned char>(c)] = false;
  return t;
}();

void append_hex4(std::string &out, uint32_t c) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

}  // namespace

void append_utf8(std::string &out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string_view html_byte(unsigned char b) { return html_table()[b]; }

void append_html(std::string &out, const char *s, size_t n) {
  const auto &table = html_table();
  // Plain printable ASCII is the bulk of a book: copy its runs as they stand.
  for (size_t k = 0; k < n;) {
    size_t run = k;
    while (run < n && kPlain[static_cast<unsigned char>(s[run])]) run++;
    out.append(s + k, run - k);
    if (run < n) out += table[static_cast<unsigned char>(s[run++])];
    k = run;
  }
}

void append_html_name(std::string &out, std::string_view s) {
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  size_t n = s.size();
  for (size_t k = 0; k < n;) {
    size_t len = p[k] >= 0x80 ? utf8_length(p + k, n - k) : 0;
    if (len > 0) {
      out.append(s.data() + k, len);
      k += len;
    } else {
      out += html_byte(p[k]);
      k++;
    }
  }
}

void append_json_string(std::string &out, const char *s, size_t n) {
  out += '"';
  for (size_t k = 0; k < n; k++) {
    unsigned char b = static_cast<unsigned char>(s[k]);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b < 0x20 || b >= 0x7F || b == '<' || b == '>' || b == '&') {
      append_hex4(out, cp1252_char(b));
    } else {
      out += static_cast<char>(b);
    }
  }
  out += '"';
}

}  // namespace scrutext::view

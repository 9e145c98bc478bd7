#include "view/escape.h"

#include <array>

#include "core/check.h"
#include "core/encodings.h"

namespace scrutext::view {

namespace {

constexpr uint32_t kControlPictures = 0x2400;  // U+2400 SYMBOL FOR NULL, then one per control
constexpr uint32_t kDeletePicture = 0x2421;
constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kHyphen = 0x2010;           // shows the soft hyphen, which browsers hide
constexpr unsigned char kSoftHyphen = 0xAD;

// A character shown by a stand-in c; title, on hovering, says what it is.
void append_marked(std::string &out, const std::string &title, uint32_t c) {
  out += "<span class=\"x\" title=\"";
  out += title;
  out += "\">";
  append_utf8(out, c);
  out += "</span>";
}

// A byte's value in hex, "0xHH"; a code point's, "U+HHHH" or longer.
std::string hex_title(const char *prefix, uint32_t v, int digits) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = prefix;
  while (digits < 8 && (v >> (4 * digits)) != 0) digits++;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) s += kHex[(v >> shift) & 15];
  return s;
}

std::string marked(unsigned char b, uint32_t c) {
  std::string s;
  append_marked(s, hex_title("0x", b, 2), c);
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
  const U8Char c = decode_utf8(s, n);
  return c.valid ? c.len : 0;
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

// An ASCII byte in a JSON string.
void append_json_ascii(std::string &out, unsigned char b) {
  if (b == '"' || b == '\\') {
    out += '\\';
    out += static_cast<char>(b);
  } else if (b < 0x20 || b == 0x7F || b == '<' || b == '>' || b == '&') {
    append_hex4(out, b);
  } else {
    out += static_cast<char>(b);
  }
}

// Characters that a browser shows as nothing, or that move or break the
// text around them: the C1 controls, the format characters that take no
// room (zero-width spaces and joiners, direction marks and overrides, the
// invisible operators, U+FEFF) and the line and paragraph separators.
bool invisible(uint32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB);
}

// The HTML of one character of a UTF-8 book that is not ASCII.
void append_utf8_char_html(std::string &out, const unsigned char *p, const U8Char &c) {
  if (!c.valid) append_marked(out, hex_title("0x", p[0], 2), kReplacement);
  else if (c.cp == kSoftHyphen) append_marked(out, hex_title("U+", c.cp, 4), kHyphen);
  else if (invisible(c.cp)) append_marked(out, hex_title("U+", c.cp, 4), kReplacement);
  else out.append(reinterpret_cast<const char *>(p), c.len);
}

}  // namespace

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
    if (b < 0x80) append_json_ascii(out, b);
    else append_hex4(out, cp1252_char(b));
  }
  out += '"';
}

size_t utf8_char_length(const char *s, size_t n) {
  return decode_utf8(reinterpret_cast<const unsigned char *>(s), n).len;
}

size_t utf8_chars(std::string_view s) {
  return scrutext::utf8_chars(reinterpret_cast<const unsigned char *>(s.data()), s.size());
}

void append_html_utf8(std::string &out, const char *s, size_t n) {
  const auto &table = html_table();
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  for (size_t k = 0; k < n;) {
    size_t run = k;
    while (run < n && kPlain[p[run]]) run++;
    out.append(s + k, run - k);
    k = run;
    if (k == n) break;
    if (p[k] < 0x80) {
      out += table[p[k++]];
      continue;
    }
    U8Char c = decode_utf8(p + k, n - k);
    append_utf8_char_html(out, p + k, c);
    k += c.len;
  }
}

void append_json_string_utf8(std::string &out, const char *s, size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  out += '"';
  for (size_t k = 0; k < n;) {
    if (p[k] < 0x80) {
      append_json_ascii(out, p[k++]);
      continue;
    }
    U8Char c = decode_utf8(p + k, n - k);
    uint32_t cp = c.valid ? c.cp : kReplacement;
    if (cp >= 0x10000) {  // a surrogate pair
      append_hex4(out, 0xD800 + ((cp - 0x10000) >> 10));
      append_hex4(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      append_hex4(out, cp);
    }
    k += c.len;
  }
  out += '"';
}

}  // namespace scrutext::view

/*
 * Appends JSON pieces to a caller's string, turning text of either encoding into what the escaping
 * functions take.
 */
#include "view/jsontext.h"

#include "view/escape.h"
#include "core/check.h"
#include "core/encodings.h"

namespace scrutext::view {

void append_json_book(std::string &out, bool utf8, std::string_view s) {
  if (utf8) append_json_string_utf8(out, s.data(), s.size());
  else append_json_string(out, s.data(), s.size());
}

// Builds whole UTF-8 first, because the escaping reads its input as such: a lone byte E9 in a file
// name becomes U+00E9 and not a replacement character.
void append_json_text(std::string &out, std::string_view s) {
  std::string chars;  // as UTF-8
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  for (size_t k = 0; k < s.size();) {
    U8Char c = decode_utf8(p + k, s.size() - k);
    if (c.valid) chars.append(s.data() + k, c.len);
    else append_utf8(chars, cp1252_char(p[k]));
    k += c.len;
  }
  append_json_string_utf8(out, chars.data(), chars.size());
}

void append_json_number(std::string &out, std::optional<int64_t> v) {
  out += v ? std::to_string(*v) : "null";
}

void append_json_key(std::string &out, const char *key, bool first) {
  if (!first) out += ',';
  out += '"';
  out += key;
  out += "\":";
}

}  // namespace scrutext::view

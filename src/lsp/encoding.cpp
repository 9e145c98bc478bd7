/*
 * Converts between bytes of UTF-8 text and units of the negotiated encoding. units() and advance()
 * step through the text by sequence_length() and weigh each character with char_units(), the one
 * going from bytes to units, the other back.
 */
#include "lsp/encoding.h"

#include "core/encodings.h"

namespace scrutext::lsp {

namespace {

// The units of one character of len bytes.
int64_t char_units(size_t len, Encoding e) {
  switch (e) {
    case Encoding::utf8: return static_cast<int64_t>(len);
    // Four-byte characters lie above U+FFFF and need a surrogate pair in UTF-16; shorter ones take
    // one unit.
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
  // The client's order decides, and names not known here are passed over.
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
  // As the checker reads the text, so that a column means what it meant there.
  return decode_utf8(reinterpret_cast<const unsigned char *>(text.data()) + i, text.size() - i).len;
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
    // Stops before a character that does not fit. In UTF-16, for "a" followed by a four-byte
    // character, a count of 2 leaves 1 after the "a", so the result is 1, not the middle of the
    // pair.
    if (u > count) break;
    count -= u;
    i += len;
  }
  return i;
}

}  // namespace scrutext::lsp

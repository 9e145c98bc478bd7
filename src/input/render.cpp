/*
 * Turns decoded characters into the one to three bytes that stand for them in an 8-bit text.
 * render_bytes copies ASCII stretches whole and passes what lies between them to the inline
 * render, which falls back on render_any. No state is kept between calls.
 */
#include "input/render.h"

#include <cstring>

#include "input/asciirun.h"
#include "input/cp1252.h"
#include "input/letters.h"

namespace scrutext {

namespace {

Rendering ascii(const char *s, uint8_t len) {
  Rendering r{};
  for (uint8_t k = 0; k < len; k++) r.b[k] = static_cast<unsigned char>(s[k]);
  r.len = len;
  return r;
}

// The typographic characters that 8-bit e-texts write in ASCII; nullptr
// for any other.
const char *typographic(uint32_t cp) {
  switch (cp) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
      return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
      return "\"";
    case 0x2014: case 0x2015:
      return "--";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    default:
      return nullptr;
  }
}

}  // namespace

Rendering render_any(const U8Char &c) {
  // Tested first, because an invalid byte has its own value as cp: a stray 0xE9 would otherwise
  // pass for a valid é.
  if (!c.valid) return {{kOtherChar, 0, 0}, 1};
  if (c.cp < 0x100) return {{static_cast<unsigned char>(c.cp), 0, 0}, 1};
  // Asked before cp1252_byte, since Windows-1252 has its own bytes for curly quotes and dashes,
  // which would then come out instead of the ASCII.
  if (const char *t = typographic(c.cp)) {
    uint8_t n = 0;
    while (t[n] != '\0') n++;
    return ascii(t, n);
  }
  const int b = cp1252_byte(c.cp);
  if (b >= 0) return {{static_cast<unsigned char>(b), 0, 0}, 1};
  return {{is_unicode_letter(c.cp) ? kOtherLetter : kOtherChar, 0, 0}, 1};
}

size_t render_bytes(const unsigned char *p, size_t n, unsigned char *out) {
  size_t m = 0;
  for (size_t k = 0; k < n;) {
    const size_t plain = ascii_prefix(p + k, n - k);
    memcpy(out + m, p + k, plain);
    m += plain;
    k += plain;
    if (k == n) break;
    // Takes at least one byte, so the loop moves on even over bad input. The five bytes of a, em
    // dash, b become the four of a--b.
    const U8Char c = decode_utf8(p + k, n - k);
    const Rendering rd = render(c);
    for (int i = 0; i < rd.len; i++) out[m++] = rd.b[i];
    k += c.len;
  }
  return m;
}

}  // namespace scrutext

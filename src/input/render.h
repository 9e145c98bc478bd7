// A character of a UTF-8 e-text as it would stand in an 8-bit one. The
// checks were made for 8-bit texts: they see each character of a UTF-8
// text as its 8-bit rendering, and so find the same faults in both.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input/utf8decode.h"

namespace scrutext {

struct Rendering {
  unsigned char b[3];
  uint8_t len;
};

// What stands for a letter that Windows-1252 does not hold (ā, ł, Greek,
// Cyrillic), and for any other character it does not hold: a letter and a
// byte that is no letter, both of the upper half.
inline constexpr unsigned char kOtherLetter = 0xC0;
inline constexpr unsigned char kOtherChar = 0x81;

// U+0000 to U+00FF render as the byte of their value; the typographic
// quotes, dashes and the ellipsis as the ASCII that 8-bit texts write for
// them; the other characters of Windows-1252 as their byte there.
Rendering render_any(const U8Char &c);

// The same, with the characters that e-texts are full of taken at once:
// Latin-1, the curly quotes, the em dash.
inline Rendering render(const U8Char &c) {
  if (c.cp < 0x100 && c.valid) return {{static_cast<unsigned char>(c.cp), 0, 0}, 1};
  switch (c.cp) {
    case 0x2018: case 0x2019: return {{'\'', 0, 0}, 1};
    case 0x201C: case 0x201D: return {{'"', 0, 0}, 1};
    case 0x2014: return {{'-', '-', 0}, 2};
    default: return render_any(c);
  }
}

// Renders the n bytes of text at p (a whole line's, or part of one that
// ends between characters) into out, which has room for n; returns the
// rendering's length, which is never more than n. It reads sixteen bytes
// at a time: up to 15 bytes past p + n must be readable.
size_t render_bytes(const unsigned char *p, size_t n, unsigned char *out);

}  // namespace scrutext

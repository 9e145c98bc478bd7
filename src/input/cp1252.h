// The characters of Windows-1252, the code page of the library's 8-bit
// e-texts: its upper half is Latin-1 but for the 27 characters of 80-9F.
#pragma once

#include <cstdint>

namespace scrutext {

// The Windows-1252 byte of a character: its own value for U+0000 to
// U+00FF, the byte of one of the 27 others, or -1 for a character that
// Windows-1252 does not hold.
int cp1252_byte(uint32_t cp);

// The character of byte b: b itself below 128 and from 160 on, the code
// page's character from 128 to 159. The five bytes the code page leaves
// undefined (129, 141, 143, 144, 157) give their own value, as browsers
// read them.
uint32_t cp1252_char(unsigned char b);

// False for those five undefined bytes.
bool cp1252_defined(unsigned char b);

}  // namespace scrutext

// The characters that the bytes of a book stand for. E-texts with bytes
// above 127 were nearly always written in Windows-1252, so the page shows
// those bytes as that code page's characters.
#pragma once

#include <cstdint>

namespace scrutext::view {

// The Unicode character of byte b: b itself below 128 and from 160 on, the
// code page's character from 128 to 159. The five bytes the code page leaves
// undefined (129, 141, 143, 144, 157) give their own value, as browsers read them.
uint32_t cp1252_char(unsigned char b);

// False for the five undefined bytes.
bool cp1252_defined(unsigned char b);

}  // namespace scrutext::view

/*
 * Maps Windows-1252 bytes to Unicode and back; only 80-9F go through the table, as elsewhere byte
 * and code point are equal.
 */
#include "input/cp1252.h"

namespace scrutext {

namespace {

// The characters of bytes 80-9F; 0 where the byte stands for none.
constexpr uint16_t kHigh[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

}  // namespace

bool cp1252_defined(unsigned char b) { return b < 128 || b >= 160 || kHigh[b - 128] != 0; }

uint32_t cp1252_char(unsigned char b) {
  // An undefined byte stands for itself: 0x81 gives 0x81, not the table's 0.
  if (!cp1252_defined(b) || b < 128 || b >= 160) return b;
  return kHigh[b - 128];
}

int cp1252_byte(uint32_t cp) {
  if (cp < 0x100) return static_cast<int>(cp);
  // The table's zeros cannot match, since cp is at least 0x100 here; 0x2019 is found at k = 18 and
  // gives 0x92.
  for (int k = 0; k < 32; k++)
    if (kHigh[k] == cp) return 0x80 + k;
  return -1;
}

}  // namespace scrutext

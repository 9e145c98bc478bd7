// The decimal digits of a number, without printf's cost: the numbers of
// the report and of the messages' words.
#pragma once

#include <cstdint>

namespace scrutext {

// Room for the digits of any int64_t, its sign included.
constexpr int kDigitsRoom = 24;

// Writes the digits of v so that they end just before end, and returns
// where they begin.
inline char *digits_before(char *end, int64_t v) {
  char *p = end;
  uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) *--p = '-';
  return p;
}

}  // namespace scrutext

/*
 * Works out the letter and alphanumeric tables while compiling, so that a look-up is one array
 * read and the tables hold their values before any start-up code runs. alpha_rule alone decides
 * what a letter is; alnum_rule adds the digits to it.
 */
#include "input/charclass.h"

#include <array>
#include <cstddef>

namespace scrutext {

namespace {

constexpr int alpha_rule(int c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 1;
  if (c < 140) return 0;
  // 215 and 247 are the multiplication and division signs; 208, 222, 240 and 254 do not count as
  // letters either.
  if (c >= 192) return c != 208 && c != 215 && c != 222 && c != 240 && c != 247 && c != 254;
  return c == 140 || c == 142 || c == 156 || c == 158 || c == 159;
}

constexpr int alnum_rule(int c) { return alpha_rule(c) || (c >= '0' && c <= '9'); }

constexpr std::array<unsigned char, 256> make_table(int (*rule)(int)) {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; c++) t[static_cast<size_t>(c)] = static_cast<unsigned char>(rule(c));
  return t;
}

constexpr std::array<unsigned char, 256> kAlpha = make_table(alpha_rule);
constexpr std::array<unsigned char, 256> kAlnum = make_table(alnum_rule);

}  // namespace

// R(i) lists eight entries from i on, so 32 uses in steps of 8 fill all 256; a skipped step would
// shift every later entry.
const unsigned char kAlphaTable[256] = {
#define R(i) kAlpha[i], kAlpha[i + 1], kAlpha[i + 2], kAlpha[i + 3], kAlpha[i + 4], kAlpha[i + 5], kAlpha[i + 6], kAlpha[i + 7]
  R(0), R(8), R(16), R(24), R(32), R(40), R(48), R(56), R(64), R(72), R(80), R(88), R(96), R(104), R(112), R(120),
  R(128), R(136), R(144), R(152), R(160), R(168), R(176), R(184), R(192), R(200), R(208), R(216), R(224), R(232), R(240), R(248),
#undef R
};

const unsigned char kAlnumTable[256] = {
#define R(i) kAlnum[i], kAlnum[i + 1], kAlnum[i + 2], kAlnum[i + 3], kAlnum[i + 4], kAlnum[i + 5], kAlnum[i + 6], kAlnum[i + 7]
  R(0), R(8), R(16), R(24), R(32), R(40), R(48), R(56), R(64), R(72), R(80), R(88), R(96), R(104), R(112), R(120),
  R(128), R(136), R(144), R(152), R(160), R(168), R(176), R(184), R(192), R(200), R(208), R(216), R(224), R(232), R(240), R(248),
#undef R
};

void lowerit(char *theline) {
  // Stops at the first NUL, so bytes behind one keep their case; 'A' is 65 and becomes 97.
  for (; *theline != '\0'; theline++)
    if (*theline >= 'A' && *theline <= 'Z') *theline = static_cast<char>(*theline + 32);
}

}  // namespace scrutext

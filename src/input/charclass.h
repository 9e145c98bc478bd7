// What counts as a letter or a digit, and folding to lower case.
#pragma once

namespace scrutext {

// 1 when the byte (taken as unsigned) is a letter: A-Z, a-z and the
// accented letters of the upper half of Windows-1252.
extern const unsigned char kAlphaTable[256];
inline int sxisalpha(unsigned char c) { return kAlphaTable[c]; }
// 1 for the ASCII digits 0-9 only.
inline int sxisdigit(unsigned char c) { return c >= '0' && c <= '9'; }
// 1 for a letter or a digit, in one look-up.
extern const unsigned char kAlnumTable[256];
// Folds A-Z to a-z in place; every other byte stays.
void lowerit(char *theline);

// Byte-as-unsigned helpers for the signed characters of the line buffers.
inline int isletter(char c) { return sxisalpha(static_cast<unsigned char>(c)); }
inline int isdigitc(char c) { return sxisdigit(static_cast<unsigned char>(c)); }
inline int isalnumc(char c) { return kAlnumTable[static_cast<unsigned char>(c)]; }

// A set of characters written as a string literal, turned into a table
// when the program is compiled, so that a membership test is one look-up.
// The end of a line (NUL) is never a member.
class CharSet {
 public:
  constexpr explicit CharSet(const char *members) {
    for (; *members != '\0'; members++) member_[static_cast<unsigned char>(*members)] = true;
  }
  constexpr bool has(char c) const { return member_[static_cast<unsigned char>(c)]; }

 private:
  bool member_[256] = {};
};

}  // namespace scrutext

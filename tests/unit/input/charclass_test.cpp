#include "input/charclass.h"

#include <gtest/gtest.h>

#include <string>

using namespace scrutext;

namespace {

// The letter class as runs of byte values: every byte from lo to hi has the
// same answer. Together the runs cover 0 to 255 without gaps, so each
// boundary of the table is the end of one run and the start of the next.
struct AlphaRun {
  int lo, hi, letter;
};

constexpr AlphaRun kAlphaRuns[] = {
  {0, 64, 0},      // control bytes, space, punctuation, digits, '@'
  {65, 90, 1},     // A-Z
  {91, 96, 0},     // [ \ ] ^ _ `
  {97, 122, 1},    // a-z
  {123, 139, 0},   // { | } ~ DEL, 128-139 (Š at 138 included)
  {140, 140, 1},   // Œ
  {141, 141, 0},
  {142, 142, 1},   // Ž
  {143, 155, 0},   // š at 154 included
  {156, 156, 1},   // œ
  {157, 157, 0},
  {158, 159, 1},   // ž Ÿ
  {160, 191, 0},   // no-break space to ¿
  {192, 207, 1},   // À-Ï
  {208, 208, 0},   // Ð
  {209, 214, 1},   // Ñ-Ö
  {215, 215, 0},   // ×
  {216, 221, 1},   // Ø-Ý
  {222, 222, 0},   // Þ
  {223, 239, 1},   // ß-ï
  {240, 240, 0},   // ð
  {241, 246, 1},   // ñ-ö
  {247, 247, 0},   // ÷
  {248, 253, 1},   // ø-ý
  {254, 254, 0},   // þ
  {255, 255, 1},   // ÿ
};

}  // namespace

TEST(CharClass, AlphaRunsCoverEveryByte) {
  int next = 0;
  for (const AlphaRun &run : kAlphaRuns) {
    EXPECT_EQ(run.lo, next);
    next = run.hi + 1;
  }
  EXPECT_EQ(next, 256);
}

TEST(CharClass, AlphaEveryByte) {
  for (const AlphaRun &run : kAlphaRuns)
    for (int c = run.lo; c <= run.hi; c++)
      EXPECT_EQ(sxisalpha(static_cast<unsigned char>(c)), run.letter) << "byte " << c;
}

TEST(CharClass, AlphaNamedBytes) {
  EXPECT_EQ(sxisalpha(233), 1);   // é
  EXPECT_EQ(sxisalpha(215), 0);   // ×
  EXPECT_EQ(sxisalpha(247), 0);   // ÷
  EXPECT_EQ(sxisalpha(138), 0);   // Š
  EXPECT_EQ(sxisalpha(255), 1);   // ÿ
  EXPECT_EQ(sxisalpha('0'), 0);
  EXPECT_EQ(sxisalpha('\''), 0);
  EXPECT_EQ(sxisalpha('-'), 0);
  EXPECT_EQ(sxisalpha('\0'), 0);
}

TEST(CharClass, SignedCharHelpersTakeTheByteAsUnsigned) {
  EXPECT_EQ(isletter(static_cast<char>(233)), 1);
  EXPECT_EQ(isletter(static_cast<char>(215)), 0);
  EXPECT_EQ(isdigitc(static_cast<char>(185)), 0);
  EXPECT_EQ(isdigitc('7'), 1);
}

TEST(CharClass, DigitEveryByte) {
  for (int c = 0; c < 256; c++)
    EXPECT_EQ(sxisdigit(static_cast<unsigned char>(c)), c >= 48 && c <= 57 ? 1 : 0) << "byte " << c;
  EXPECT_EQ(sxisdigit('5'), 1);
  EXPECT_EQ(sxisdigit(185), 0);   // superscript one
}

TEST(CharClass, LoweritFoldsAsciiCapitalsOnly) {
  // «ABC Déjà VU» in Windows-1252.
  char line[] = "ABC D\xe9j\xe0 VU";
  lowerit(line);
  EXPECT_EQ(std::string(line), "abc d\xe9j\xe0 vu");

  char accented[] = "\xc9T\xc9";   // ÉTÉ: the capital É (201) stays
  lowerit(accented);
  EXPECT_EQ(std::string(accented), "\xc9t\xc9");

  char empty[] = "";
  lowerit(empty);
  EXPECT_EQ(empty[0], '\0');
}

TEST(CharClass, LoweritEveryByte) {
  for (int c = 1; c < 256; c++) {
    char s[3] = {static_cast<char>(c), 'Q', '\0'};
    lowerit(s);
    int want = c >= 65 && c <= 90 ? c + 32 : c;
    EXPECT_EQ(static_cast<unsigned char>(s[0]), want) << "byte " << c;
    EXPECT_EQ(s[1], 'q');
  }
}

TEST(CharClass, LoweritStopsAtTheTerminator) {
  char s[] = "AB\0CD";
  lowerit(s);
  EXPECT_EQ(s[0], 'a');
  EXPECT_EQ(s[1], 'b');
  EXPECT_EQ(s[3], 'C');
  EXPECT_EQ(s[4], 'D');
}

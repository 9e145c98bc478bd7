// The table of Unicode letters: a few code points whose category the
// Unicode data gives, at the edges of its ranges and of its large blocks;
// and, where utf8proc is installed, every code point against its category.
#include "input/letters.h"

#include <gtest/gtest.h>

#include <cstdint>

#if SCRUTEXT_HAVE_UTF8PROC
#include <utf8proc.h>
#endif

using namespace scrutext;

namespace {

// The letter field is the expected answer; why only labels a failure, so nothing checks the
// category it names.
struct Case {
  uint32_t cp;
  bool letter;
  const char *why;
};

// Rows on both sides of an edge catch a range end that is off by one: 0x4DBF must be a letter and
// 0x4DC0 must not.
constexpr Case kCases[] = {
    {0x0041, true, "A, Lu"},
    {0x007A, true, "z, Ll"},
    {0x0030, false, "0, Nd"},
    {0x005B, false, "[, Ps, between the capitals and the small letters"},
    {0x00AA, true, "feminine ordinal indicator, Lo"},
    {0x00B5, true, "micro sign, Ll"},
    {0x00D7, false, "multiplication sign, Sm, among the letters of Latin-1"},
    {0x01C5, true, "D with small z with caron, Lt"},
    {0x02B0, true, "modifier letter small h, Lm"},
    {0x0300, false, "combining grave accent, Mn"},
    {0x0378, false, "unassigned, in the Greek block"},
    {0x3400, true, "first of CJK Extension A, a block given by its two ends"},
    {0x4DBF, true, "last of CJK Extension A"},
    {0x4DC0, false, "hexagram for the creative heaven, So, just after it"},
    {0xAC00, true, "first Hangul syllable"},
    {0xD7A3, true, "last Hangul syllable"},
    {0xD7A4, false, "unassigned, just after them"},
    {0xD800, false, "a surrogate, Cs"},
    {0xE000, false, "private use, Co"},
    {0x1D400, true, "mathematical bold capital A, Lu"},
    {0x323AF, true, "last of CJK Extension H, the last letter"},
    {0x323B0, false, "unassigned, just after it"},
    {0x10FFFF, false, "the last code point, a noncharacter"},
};

TEST(Letters, CodePointsOfKnownCategory) {
  for (const Case &c : kCases) EXPECT_EQ(is_unicode_letter(c.cp), c.letter) << std::hex << c.cp << ": " << c.why;
}

#if SCRUTEXT_HAVE_UTF8PROC
// Both sides must follow the same Unicode version, since a letter assigned in only one of them
// counts as a difference.
TEST(Letters, AgreeWithUtf8procOnEveryCodePoint) {
  int differ = 0;
  for (uint32_t cp = 0; cp <= 0x10FFFF; cp++) {
    const utf8proc_category_t cat = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    // The enum lists Lu, Ll, Lt, Lm and Lo consecutively, so two comparisons cover all five;
    // unassigned (0) falls below them and Mn just above.
    const bool letter = cat >= UTF8PROC_CATEGORY_LU && cat <= UTF8PROC_CATEGORY_LO;
    // The && raises differ only on a mismatch, so every mismatch is counted but only the first ten
    // are printed: the eleventh compares 10 < 10 and stays silent.
    if (is_unicode_letter(cp) != letter && differ++ < 10) ADD_FAILURE() << "U+" << std::hex << cp;
  }
  EXPECT_EQ(differ, 0);
}
#endif

}  // namespace

#include "core/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scrutext;

namespace {

// The letters of the flags that are set, in switch-table order.
std::string set_letters(const int pswit[kSwitchCount]) {
  std::string s;
  for (int k = 0; k < kSwitchCount; k++)
    if (pswit[k] != 0) s += kSwitchLetters[k];
  return s;
}

struct SwitchCase {
  std::vector<const char *> args;   // after the program name
  int first;                        // index of the first argument that is not a switch argument
  const char *given;                // flags set by the parse
  const char *effective;            // flags set after the adjustments
};

const SwitchCase kCases[] = {
  // Defaults: echo, typo checks, extra checks and line-end checks on.
  {{}, 1, "", "ETXL"},
  {{"book.txt"}, 1, "", "ETXL"},
  // Either case, several letters per argument, repeats.
  {{"-e", "book.txt"}, 2, "E", "TXL"},
  {{"-E", "book.txt"}, 2, "E", "TXL"},
  {{"-sp", "book.txt"}, 2, "SP", "ESTPXL"},
  {{"-sP", "-Ss", "book.txt"}, 3, "SP", "ESTPXL"},
  {{"-yhv", "book.txt"}, 2, "YHV", "ETXLYHV"},
  {{"-setpxloyhwv"}, 2, "ESTPXLOYHWV", "ETXHW"},
  {{"-ESTPXLOYHWV"}, 2, "ESTPXLOYHWV", "ETXHW"},
  // Letters that name no switch, bytes above 127 and a lone '-' are ignored.
  {{"-q", "book.txt"}, 2, "", "ETXL"},
  {{"-qz9!", "book.txt"}, 2, "", "ETXL"},
  {{"-@[`{", "book.txt"}, 2, "", "ETXL"},
  {{"-\xc5\xe5\xd6\xf6\xe9", "book.txt"}, 2, "", "ETXL"},   // E, e, V, v with the top bit set; é
  {{"-", "book.txt"}, 2, "", "ETXL"},
  {{"-", "-", "-o"}, 4, "O", "TXLO"},
  {{"-e-o", "book.txt"}, 2, "EO", "TXLO"},
  {{"-qeq"}, 2, "E", "TXL"},
  // Switch arguments end at the first argument that does not begin with '-'.
  {{"book.txt", "-o"}, 1, "", "ETXL"},
  {{"-e", "book.txt", "-o"}, 2, "E", "TXL"},
  {{"", "-o"}, 1, "", "ETXL"},
  {{"-o", "a.txt", "b.txt"}, 2, "O", "TXLO"},
  // Line-end checks off.
  {{"-l"}, 2, "L", "ETX"},
  // -t and -x: typo checks and extra checks.
  {{"-t"}, 2, "T", "EXL"},
  {{"-x"}, 2, "X", "EL"},
  {{"-xt"}, 2, "TX", "ETL"},
  {{"-t", "-x"}, 3, "TX", "ETL"},
  {{"-tt"}, 2, "T", "EXL"},
  // -o turns echo off, whether -e is given or not.
  {{"-o"}, 2, "O", "TXLO"},
  {{"-oe"}, 2, "EO", "TXLO"},
  {{"-O", "-E"}, 3, "EO", "TXLO"},
  // -w forces one fixed set whatever else is given.
  {{"-w"}, 2, "W", "ETXHW"},
  {{"-wo"}, 2, "OW", "ETXHW"},
  {{"-we"}, 2, "EW", "ETXHW"},
  {{"-wl", "-x", "-t"}, 4, "TXLW", "ETXHW"},
  {{"-W", "-spyv"}, 3, "SPYWV", "ETXHW"},
  {{"-wh"}, 2, "HW", "ETXHW"},
};

std::string describe(const SwitchCase &c) {
  std::string s = "scrutext";
  for (const char *a : c.args) s += std::string(" '") + a + "'";
  return s;
}

TEST(Switches, ParseAndAdjust) {
  for (const SwitchCase &c : kCases) {
    std::vector<const char *> argv{"scrutext"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    int pswit[kSwitchCount] = {};
    int first = parse_switches(pswit, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(first, c.first) << describe(c);
    EXPECT_EQ(set_letters(pswit), c.given) << describe(c);
    adjust_switches(pswit);
    EXPECT_EQ(set_letters(pswit), c.effective) << describe(c);
    for (int k = 0; k < kSwitchCount; k++) EXPECT_TRUE(pswit[k] == 0 || pswit[k] == 1) << describe(c);
  }
}

TEST(Switches, LettersAndTheirPlaces) {
  EXPECT_EQ(std::string(kSwitchLetters), "ESTPXLOYHWV");
  EXPECT_EQ(kSwitchCount, 11);
  const Switch order[] = {SW_E, SW_S, SW_T, SW_P, SW_X, SW_L, SW_O, SW_Y, SW_H, SW_W, SW_V};
  for (int k = 0; k < kSwitchCount; k++) EXPECT_EQ(order[k], k);
}

TEST(Switches, EachLetterSetsItsOwnFlag) {
  for (int k = 0; k < kSwitchCount; k++) {
    for (int lower = 0; lower < 2; lower++) {
      char arg[3] = {'-', static_cast<char>(kSwitchLetters[k] + (lower != 0 ? 32 : 0)), '\0'};
      const char *argv[] = {"scrutext", arg};
      int pswit[kSwitchCount] = {};
      EXPECT_EQ(parse_switches(pswit, 2, argv), 2);
      EXPECT_EQ(set_letters(pswit), std::string(1, kSwitchLetters[k])) << arg;
    }
  }
}

}  // namespace

#include "switches/switches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scrutext;

namespace {

// The letters given, in switch-table order.
std::string set_letters(const SwitchLetters &l) {
  std::string s;
  for (int k = 0; k < kSwitchCount; k++)
    if (l.given[k]) s += kSwitchLetters[k];
  return s;
}

// The options that are on, as the letters that stand for them, in
// switch-table order: E echo, S single quotes, T typo checks, P the strict
// quote rule, X extra checks, L line-end checks, O overview, Y the open
// error on the report, H header fields, V verbose.
std::string on_letters(const Options &o) {
  const bool on[] = {o.echo, o.single_quotes, o.typos, o.strict_quotes, o.extras, o.line_ends,
                     o.overview, o.open_error_on_out, o.header_fields, o.verbose};
  const char letters[] = "ESTPXLOYHV";
  std::string s;
  for (size_t k = 0; k < sizeof on; k++)
    if (on[k]) s += letters[k];
  return s;
}

struct SwitchCase {
  std::vector<const char *> args;   // after the program name
  int first;                        // index of the first argument that is not a switch argument
  const char *given;                // flags set by the parse
  const char *effective;            // the options that are on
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
  {{"-setpxloyhwv"}, 2, "ESTPXLOYHWV", "ETXH"},
  {{"-ESTPXLOYHWV"}, 2, "ESTPXLOYHWV", "ETXH"},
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
  {{"-w"}, 2, "W", "ETXH"},
  {{"-wo"}, 2, "OW", "ETXH"},
  {{"-we"}, 2, "EW", "ETXH"},
  {{"-wl", "-x", "-t"}, 4, "TXLW", "ETXH"},
  {{"-W", "-spyv"}, 3, "SPYWV", "ETXH"},
  {{"-wh"}, 2, "HW", "ETXH"},
};

std::string describe(const SwitchCase &c) {
  std::string s = "scrutext";
  for (const char *a : c.args) s += std::string(" '") + a + "'";
  return s;
}

TEST(Switches, ParseAndApply) {
  for (const SwitchCase &c : kCases) {
    std::vector<const char *> argv{"scrutext"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SwitchLetters letters;
    int first = parse_switches(letters, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(first, c.first) << describe(c);
    EXPECT_EQ(set_letters(letters), c.given) << describe(c);
    Options o;
    apply_switches(letters, o);
    EXPECT_EQ(on_letters(o), c.effective) << describe(c);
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
      SwitchLetters letters;
      EXPECT_EQ(parse_switches(letters, 2, argv), 2);
      EXPECT_EQ(set_letters(letters), std::string(1, kSwitchLetters[k])) << arg;
    }
  }
}

// The letters set every field they decide, whatever the options held:
// the threads and the stop token stay.
TEST(Switches, ApplyLeavesTheThreads) {
  Options o;
  o.verbose = o.overview = true;
  o.typos = false;
  o.use_cores(4);
  SwitchLetters none;
  apply_switches(none, o);
  EXPECT_EQ(on_letters(o), "ETXL");
  EXPECT_EQ(o.parts, 4);
  EXPECT_EQ(o.helpers, 2);
}

}  // namespace

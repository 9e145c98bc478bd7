// The letter switches of the command lines (scrutext's, and scrutext-view's
// before its file names) and what they make of the check's options. Every
// other front end sets the fields of Options itself.
#pragma once

#include "core/options.h"

namespace scrutext {

// Switch letters; a letter's position is its index in SwitchLetters::given.
inline constexpr char kSwitchLetters[] = "ESTPXLOYHWV";
inline constexpr int kSwitchCount = sizeof kSwitchLetters - 1;

enum Switch { SW_E, SW_S, SW_T, SW_P, SW_X, SW_L, SW_O, SW_Y, SW_H, SW_W, SW_V };

// The letters given, in either case, before the first argument that is
// not a switch argument.
struct SwitchLetters {
  bool given[kSwitchCount] = {};
  bool has(Switch s) const { return given[s]; }
};

// Sets the letters of one switch argument, "-eo" say (the '-' first).
void add_switch_argument(SwitchLetters &letters, const char *arg);

// Sets the letters of the switch arguments at the front of argv (argv[0]
// is the program) and returns the index of the first argument that is not
// a switch argument.
int parse_switches(SwitchLetters &letters, int argc, const char *const *argv);

// The options the letters ask for: -x also turns the typo checks off
// unless -t is given too, -o turns the echo off, -w forces a fixed set.
// The threads and the stop token are left as they are.
void apply_switches(const SwitchLetters &letters, Options &options);

}  // namespace scrutext

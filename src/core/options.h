// What a check is asked to do: the switch table and the threads it may use.
#pragma once

#include <cstdint>

namespace scrutext {

// Switch letters; a letter's position is its index in the switch table.
inline constexpr char kSwitchLetters[] = "ESTPXLOYHWV";
inline constexpr int kSwitchCount = sizeof kSwitchLetters - 1;

// Whether this build may start threads, as the build chose: one without
// them (the WebAssembly build) checks on the caller's thread alone.
#if !defined(SCRUTEXT_THREADS)
#define SCRUTEXT_THREADS 1
#endif
inline constexpr bool kThreads = SCRUTEXT_THREADS != 0;

enum Switch { SW_E, SW_S, SW_T, SW_P, SW_X, SW_L, SW_O, SW_Y, SW_H, SW_W, SW_V };

struct Options {
  // The adjusted switch table (adjust_switches): 1 where a flag is on.
  int pswit[kSwitchCount] = {};
  // The first pass reads a large file in up to parts parts at once, each
  // at least min_part bytes; the checking pass has helpers walk the words
  // ahead of it.
  int parts = 1;
  int64_t min_part = int64_t{1} << 20;
  int helpers = 0;

  bool flag(Switch s) const { return pswit[s] != 0; }
  // The usual threads on a machine of cores cores: a part of the first
  // pass for each, and two helpers where there are three or more, one on two.
  void use_cores(int cores) {
    if (!kThreads) cores = 1;
    parts = cores;
    helpers = cores > 2 ? 2 : cores - 1;
  }
};

// Sets the flags of the switch arguments at the front of argv (argv[0] is
// the program) and returns the index of the first argument that is not a
// switch argument.
int parse_switches(int pswit[kSwitchCount], int argc, const char *const *argv);

// Inverts X, then T when X is set, then L and E; O clears E; W forces a fixed set.
void adjust_switches(int pswit[kSwitchCount]);

}  // namespace scrutext

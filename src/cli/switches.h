// The command line: switch letters into the switch table, then the fixed
// adjustments that give each flag its meaning.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// Sets the flags of the switch arguments at the front of argv (argv[0] is
// the program) and returns the index of the first argument that is not a
// switch argument.
int parse_switches(int pswit[kSwitchCount], int argc, const char *const *argv);

// Inverts X, then T when X is set, then L and E; O clears E; W forces a fixed set.
void adjust_switches(int pswit[kSwitchCount]);

}  // namespace scrutext

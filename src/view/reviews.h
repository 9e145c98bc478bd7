// The review files and the baseline of a run, read before anything is
// written: a file that cannot be used stops the run with its reason, and
// no output at all.
#pragma once

#include <string>

#include "view/options.h"
#include "view/run.h"

namespace scrutext::view {

// Reads into the plan the baseline that the options name, with the book
// of each file there, and each file's review file: the one --review names,
// or else the one beside it, when there is one (none with --no-review).
// Why it cannot be done, or empty.
std::string read_reviews(const ViewOptions &o, Plan &p);

}  // namespace scrutext::view

// The options of scrutext-view that scrutext does not have. They may stand
// anywhere on the command line; what is left goes to the switch parser.
#pragma once

#include <vector>

namespace scrutext::view {

struct ViewOptions {
  bool help = false;                 // --help
  bool bad = false;                  // --output without a file name
  const char *output = nullptr;      // --output FILE or --output=FILE
  std::vector<const char *> rest;    // the program name and the other arguments, in order
};

ViewOptions take_view_options(int argc, const char *const *argv);

}  // namespace scrutext::view

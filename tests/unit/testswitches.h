// Setting a run's switches from a command line's switches, as main does.
#pragma once

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/switches.h"
#include "core/scrutext.h"

namespace scrutext::unit {

// switches: the switches as they are typed, "-v -e" or "".
inline void set_switches(Run &r, const std::string &switches) {
  std::istringstream in(switches);
  const std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
  std::vector<const char *> argv = {"scrutext"};
  for (const std::string &w : words) argv.push_back(w.c_str());
  argv.push_back("file");
  parse_switches(r.pswit, static_cast<int>(argv.size()), argv.data());
  adjust_switches(r.pswit);
}

}  // namespace scrutext::unit

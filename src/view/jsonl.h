// The JSON Lines report: one object for each file, on one line.
#pragma once

#include <string>

#include "view/check.h"

namespace scrutext::view {

// The line of one file, checked or not, with its line end.
std::string json_line(const Checked &c, const std::string &name);

}  // namespace scrutext::view

// Checks on single characters and on the shape of the line.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// On a paragraph's first line: does it start in lower case?
void para_lowercase_start(Run &r);
// Broken em-dash, odd characters, long and short lines, leading
// punctuation, spaced em-dashes and dashes, in that order.
void lineshape_checks(Run &r);

}  // namespace scrutext

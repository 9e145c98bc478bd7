// Checks on single characters and on the shape of the line.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// The lines before, for the short-line query and the broken em-dash.
struct LineShapeState {
  unsigned lastlen = 0, lastblen = 0;
  char laststart = ' ';
  int enddash = 0;  // the line before ended in a hyphen
};

// On a paragraph's first line: does it start in lower case?
void para_lowercase_start(Run &r);
// Broken em-dash, odd characters, long and short lines, leading
// punctuation, spaced em-dashes and dashes, in that order.
void lineshape_checks(Run &r, LineShapeState &st);

}  // namespace scrutext

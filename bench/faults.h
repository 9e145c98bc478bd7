// The faults of a badly made e-text, written into lines of good prose: one
// for every kind of query the checker makes.
#pragma once

#include <string>
#include <vector>

#include "prose.h"

namespace bench {

// One line of the text with the bytes that end it.
struct Line {
  std::string text;
  const char *end = "\r\n";
};

// Spoils the paragraph's lines: each line gets one fault with the chance
// per_mille / 1000.
void add_faults(std::vector<Line> &para, Random &rnd, unsigned per_mille);

}  // namespace bench

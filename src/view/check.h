// One file checked as scrutext checks it, all in memory, so that several
// can be checked at once: each check has its own run state.
#pragma once

#include <string>
#include <vector>

#include "view/book.h"
#include "view/findings.h"

namespace scrutext::view {

struct Checked {
  bool ok = false;                // checked completely
  Book book;                      // what was gathered, when ok
  std::vector<Finding> findings;  // the first pass's findings, in order, a refusal among them
  Finding refusal{};              // why the file was not checked, when not ok
  std::string report;             // the text report; of a file not checked, all that scrutext writes there
  std::string err;                // what scrutext writes on its error stream
};

// With digest, the book's SHA-256 too.
Checked check_file(const Options &options, const char *name, bool digest = false);

}  // namespace scrutext::view

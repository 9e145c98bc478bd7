// What a command line of scrutext-view asks for, and the run that does it:
// each file checked on a thread of a pool, the output in the order given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/check.h"
#include "review/baseline.h"
#include "review/reviewfile.h"
#include "view/options.h"

namespace scrutext::view {

// The exit status that --fail-on asks for when queries remain open.
inline constexpr int kExitOpen = 3;

// What the command line asks for, once it is known to be sound.
struct Plan {
  Format format = Format::html;
  const char *output = nullptr;
  std::vector<std::string> files;
  std::vector<std::string> pages;  // with --output-dir: the page of each file
  Options options;               // of the checker's switches
  std::string cwd;               // the folder the run started in
  FailOn fail_on = FailOn::nothing;
  bool only_new = false;
  std::string category;
  size_t max_rows = 0;
  std::string index;             // with --output-dir: the index page over the pages
  // Read before anything is written (view/reviews.h): the baseline, and
  // for each file its book there (or null) and its review file, if any.
  std::optional<review::Baseline> baseline;
  std::vector<const review::BaselineBook *> baseline_books;
  std::vector<std::optional<review::ReviewFile>> reviews;
};

// The plan of a command line, or why it is wrong.
std::string make_plan(const ViewOptions &o, Plan &p);

// Checks every file of the plan with the given threads and writes the
// output; the exit status of the whole run.
int run_plan(const Plan &p, unsigned threads);

}  // namespace scrutext::view

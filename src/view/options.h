// The options of scrutext-view that scrutext does not have, read with
// getopt_long. They may stand anywhere on the command line, a long one
// shortened while it stays unambiguous; what is left, and all after "--",
// goes to the checker's switch parser as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace scrutext::view {

enum class Format { html, json, sarif, markdown };

// What makes the exit status 3: nothing, a query not judged fine, or a
// new one (against the baseline) not judged fine.
enum class FailOn { nothing, open, fresh };

struct ViewOptions {
  bool help = false;                 // --help
  std::string error;                 // why the command line is wrong, or empty
  Format format = Format::html;      // --format html|json|sarif
  const char *output = nullptr;      // --output FILE
  const char *output_dir = nullptr;  // --output-dir DIR
  unsigned jobs = 0;                 // -j N; 0 for the machine's cores
  const char *baseline = nullptr;    // --baseline FILE
  const char *review = nullptr;      // --review FILE
  bool no_review = false;            // --no-review
  FailOn fail_on = FailOn::nothing;  // --fail-on open|new
  bool only_new = false;             // --only-new
  const char *category = "scrutext"; // --category NAME
  size_t max_rows = 0;               // --max-rows N; 0 for the default
  std::vector<const char *> rest;    // the program name and the other arguments, in order
};

// The rows of a Markdown summary when --max-rows does not say.
inline constexpr size_t kDefaultMaxRows = 50;

ViewOptions take_view_options(int argc, const char *const *argv);

// The number of threads for n files: jobs, or the cores this process may
// run on, and never more than the files.
unsigned threads_for(unsigned jobs, size_t n);

}  // namespace scrutext::view

#include "view/options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/check.h"
#include "view/texts.h"

namespace scrutext::view {

namespace {

constexpr unsigned kMostJobs = 1024;
constexpr size_t kMostRows = 1000000;

bool take_format(ViewOptions &o, const char *v) {
  if (strcmp(v, "html") == 0) o.format = Format::html;
  else if (strcmp(v, "json") == 0) o.format = Format::json;
  else if (strcmp(v, "sarif") == 0) o.format = Format::sarif;
  else if (strcmp(v, "markdown") == 0) o.format = Format::markdown;
  else return false;
  return true;
}

bool take_fail_on(ViewOptions &o, const char *v) {
  if (strcmp(v, "open") == 0) o.fail_on = FailOn::open;
  else if (strcmp(v, "new") == 0) o.fail_on = FailOn::fresh;
  else return false;
  return true;
}

bool take_jobs(ViewOptions &o, const char *v) {
  unsigned n = 0;
  const char *end = v + strlen(v);
  auto [p, ec] = std::from_chars(v, end, n);
  if (ec != std::errc() || p != end || n < 1 || n > kMostJobs) return false;
  o.jobs = n;
  return true;
}

bool take_max_rows(ViewOptions &o, const char *v) {
  size_t n = 0;
  const char *end = v + strlen(v);
  auto [p, ec] = std::from_chars(v, end, n);
  if (ec != std::errc() || p != end || n < 1 || n > kMostRows) return false;
  o.max_rows = n;
  return true;
}

// A category names a run in a code-scanning service: printable ASCII, no space.
bool take_category(ViewOptions &o, const char *v) {
  for (const char *c = v; *c != '\0'; c++)
    if (*c <= ' ' || *c > '~') return false;
  o.category = v;
  return true;
}

void fail(ViewOptions &o, std::string why) {
  if (o.error.empty()) o.error = std::move(why);
}

// The long options' codes lie above every byte, so that none is taken for a letter.
enum : int { kHelp = 256, kFormat, kOutput, kOutputDir, kBaseline, kReview, kNoReview, kFailOn, kOnlyNew, kCategory, kMaxRows };

const option kLongOptions[] = {
  {"help", no_argument, nullptr, kHelp},
  {"format", required_argument, nullptr, kFormat},
  {"output", required_argument, nullptr, kOutput},
  {"output-dir", required_argument, nullptr, kOutputDir},
  {"baseline", required_argument, nullptr, kBaseline},
  {"review", required_argument, nullptr, kReview},
  {"no-review", no_argument, nullptr, kNoReview},
  {"fail-on", required_argument, nullptr, kFailOn},
  {"only-new", no_argument, nullptr, kOnlyNew},
  {"category", required_argument, nullptr, kCategory},
  {"max-rows", required_argument, nullptr, kMaxRows},
  {nullptr, 0, nullptr, 0},
};

std::string long_name(int code) {
  for (const option *o = kLongOptions; o->name != nullptr; o++)
    if (o->val == code) return std::string("--") + o->name;
  return {};
}

// The long option of code c (or the fault ':' or '?') in argument a, with its value v.
void take_long(ViewOptions &o, int c, const char *a, const char *v) {
  if (c == ':') return fail(o, with_arg(kOptionNeedsValue, long_name(optopt).c_str()));
  if (c == '?') return fail(o, with_arg(kUnknownOption, a));
  if (c == kHelp) {
    o.help = true;
    return;
  }
  if (c == kNoReview) {
    o.no_review = true;
    return;
  }
  if (c == kOnlyNew) {
    o.only_new = true;
    return;
  }
  if (*v == '\0' && strchr(a, '=') != nullptr)  // "--output=" names nothing
    return fail(o, with_arg(kOptionNeedsValue, long_name(c).c_str()));
  if (c == kFormat && !take_format(o, v)) fail(o, with_arg(kBadFormat, v));
  if (c == kOutput) o.output = v;
  if (c == kOutputDir) o.output_dir = v;
  if (c == kBaseline) o.baseline = v;
  if (c == kReview) o.review = v;
  if (c == kFailOn && !take_fail_on(o, v)) fail(o, with_arg(kBadFailOn, v));
  if (c == kCategory && !take_category(o, v)) fail(o, with_arg(kBadCategory, v));
  if (c == kMaxRows && !take_max_rows(o, v)) fail(o, with_arg(kBadMaxRows, v));
}

// The options that only some formats take.
void check_formats(ViewOptions &o) {
  if (o.only_new && o.baseline == nullptr) fail(o, kOnlyNewNeedsBaseline);
  if (o.only_new && o.format != Format::sarif && o.format != Format::markdown) fail(o, kOnlyNewFormats);
  if (o.max_rows != 0 && o.format != Format::markdown) fail(o, kMaxRowsIsForMarkdown);
  if (o.max_rows == 0) o.max_rows = kDefaultMaxRows;
}

}  // namespace

ViewOptions take_view_options(int argc, const char *const *argv) {
  ViewOptions o;
  if (argc > 0) o.rest.push_back(argv[0]);
  // "-": the other arguments come back in their places, as code 1, and none
  // is moved; ":": getopt_long prints nothing and tells a missing value.
  char *const *args = const_cast<char *const *>(argv);
  opterr = 0;
  optind = 0;  // a fresh scan
  int at = 0;           // the argument being read
  int switches_at = 0;  // the last one kept as the checker's switches
  bool inside = false;  // whether the last call stopped inside a group of letters
  for (;;) {
    if (!inside) at = std::max(optind, 1);
    int c = getopt_long(argc, args, "-:j:", kLongOptions, nullptr);
    if (c == -1) break;
    inside = optind == at;
    const char *a = argv[at];
    if (c == 1) {
      o.rest.push_back(optarg);
    } else if (a[1] == '-') {
      take_long(o, c, a, optarg);
    } else if (a[1] == 'j') {
      const char *v = c == 'j' ? optarg : "";
      if (!take_jobs(o, v)) fail(o, with_arg(kBadJobs, v));
    } else {
      // The checker's letters, kept whole for its switch parser; a j among
      // them is one more letter it ignores, and takes no value.
      if (c == 'j' && optind == at + 2) optind = at + 1;
      if (switches_at != at) o.rest.push_back(a);
      switches_at = at;
    }
  }
  // What follows "--" is the checker's, as it stands.
  for (int k = optind; k < argc; k++) o.rest.push_back(argv[k]);
  if (o.output != nullptr && o.output_dir != nullptr) fail(o, kOutputOrDir);
  if (o.output_dir != nullptr && o.format != Format::html) fail(o, kDirIsForPages);
  if (o.review != nullptr && o.no_review) fail(o, kReviewOrNone);
  if (o.fail_on == FailOn::fresh && o.baseline == nullptr) fail(o, kNewNeedsBaseline);
  check_formats(o);
  return o;
}

unsigned threads_for(unsigned jobs, size_t n) {
  if (jobs == 0) {
    jobs = static_cast<unsigned>(usable_cores());
  }
  return static_cast<unsigned>(std::clamp<size_t>(n, 1, jobs));
}

}  // namespace scrutext::view

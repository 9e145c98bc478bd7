/*
 * Splits the command line into the viewer's own options and the rest, which keeps its order behind
 * the program name, ready for the switch parser. take_view_options walks the arguments once, and
 * take_valued moves the index on when a value stands in the next argument. An error does not stop
 * the walk, but only the first is kept. The results point into argv, which must outlive them.
 */
#include "options.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <thread>

#include "texts.h"

namespace scrutext::view {

namespace {

constexpr unsigned kMostJobs = 1024;

std::string with_arg(const char *text, const char *arg) {
  std::string s(text);
  size_t at = s.find("%s");
  return at == std::string::npos ? s : s.replace(at, 2, arg);
}

// The value of option name at argv[k]: "NAME VALUE" or "NAME=VALUE".
// Returns nullptr when argv[k] is not that option; sets missing when it is
// but has no value.
const char *value_of(const char *name, int argc, const char *const *argv, int &k, bool &missing) {
  size_t len = strlen(name);
  const char *a = argv[k];
  // A matching prefix is not enough: "--output-dir" also begins with "--output", but the character
  // after it is neither '=' nor the end, so it is refused below.
  if (strncmp(a, name, len) != 0) return nullptr;
  if (a[len] == '=') {
    missing = a[len + 1] == '\0';
    return a + len + 1;
  }
  if (a[len] != '\0') return nullptr;
  missing = k + 1 >= argc;
  // Without a value this returns a pointer to the empty end of the name, not nullptr, so the
  // caller still sees that the option matched. The next argument is taken whatever it looks like,
  // even if it starts with a hyphen.
  return missing ? a + len : argv[++k];
}

bool take_format(ViewOptions &o, const char *v) {
  if (strcmp(v, "html") == 0) o.format = Format::html;
  else if (strcmp(v, "json") == 0) o.format = Format::json;
  else if (strcmp(v, "sarif") == 0) o.format = Format::sarif;
  else return false;
  return true;
}

bool take_jobs(ViewOptions &o, const char *v) {
  unsigned n = 0;
  const char *end = v + strlen(v);
  auto [p, ec] = std::from_chars(v, end, n);
  // The whole value must be a number: "8x" stops before the end, while "", "-1" and a number too
  // large for unsigned set ec.
  if (ec != std::errc() || p != end || n < 1 || n > kMostJobs) return false;
  o.jobs = n;
  return true;
}

void fail(ViewOptions &o, std::string why) {
  if (o.error.empty()) o.error = std::move(why);
}

// Takes argv[k] if it is an option with a value; false if it is none.
bool take_valued(ViewOptions &o, int argc, const char *const *argv, int &k) {
  bool missing = false;
  const char *v;
  if ((v = value_of("--format", argc, argv, k, missing)) != nullptr) {
    if (missing) fail(o, with_arg(kOptionNeedsValue, "--format"));
    else if (!take_format(o, v)) fail(o, with_arg(kBadFormat, v));
  } else if ((v = value_of("--output-dir", argc, argv, k, missing)) != nullptr) {
    if (missing) fail(o, with_arg(kOptionNeedsValue, "--output-dir"));
    else o.output_dir = v;
  } else if ((v = value_of("--output", argc, argv, k, missing)) != nullptr) {
    if (missing) fail(o, with_arg(kOptionNeedsValue, "--output"));
    else o.output = v;
  } else if (strncmp(argv[k], "-j", 2) == 0) {
    // Accepts "-j8" and "-j 8". With nothing after it the value is "", which take_jobs refuses.
    v = argv[k][2] != '\0' ? argv[k] + 2 : k + 1 < argc ? argv[++k] : "";
    if (!take_jobs(o, v)) fail(o, with_arg(kBadJobs, v));
  } else {
    return false;
  }
  return true;
}

}  // namespace

ViewOptions take_view_options(int argc, const char *const *argv) {
  ViewOptions o;
  if (argc > 0) o.rest.push_back(argv[0]);
  for (int k = 1; k < argc; k++) {
    const char *a = argv[k];
    if (strcmp(a, "--help") == 0) o.help = true;
    else if (take_valued(o, argc, argv, k)) continue;
    else if (strncmp(a, "--", 2) == 0 && a[2] != '\0') fail(o, with_arg(kUnknownOption, a));
    else o.rest.push_back(a);
  }
  // Conflicts are checked after the loop because the options may come in any order.
  if (o.output != nullptr && o.output_dir != nullptr) fail(o, kOutputOrDir);
  if (o.output_dir != nullptr && o.format != Format::html) fail(o, kDirIsForPages);
  return o;
}

unsigned threads_for(unsigned jobs, size_t n) {
  if (jobs == 0) {
    // Counts the processors this process may run on, which can be fewer than the machine has. If
    // that fails, hardware_concurrency is used, and max covers its answer of 0 for unknown.
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    jobs = cores > 0 ? static_cast<unsigned>(cores) : std::max(1u, std::thread::hardware_concurrency());
  }
  // No more threads than files, but at least one: 8 jobs give 3 threads for 3 files, 8 for 20, and
  // 1 for none.
  return static_cast<unsigned>(std::clamp<size_t>(n, 1, jobs));
}

}  // namespace scrutext::view

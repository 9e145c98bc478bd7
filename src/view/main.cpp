// scrutext-view: checks e-texts as scrutext does and writes each text with
// its queries in place as an HTML page, or the queries of all of them as
// JSON Lines or as one SARIF log.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/check.h"
#include "report/textreport.h"
#include "view/options.h"
#include "view/reviews.h"
#include "view/run.h"
#include "view/texts.h"

using namespace scrutext;
using namespace scrutext::view;

namespace {

constexpr int kExitUsage = 2;

void put_help(Output &out) {
  for (const char *const *line = kViewHelp; *line != nullptr; line++) out.puts(*line);
}

int usage(const std::string &why) {
  Output err(STDERR_FILENO);
  err.puts(why.c_str());
  put_help(err);
  err.flush();
  return kExitUsage;
}

std::string current_dir() {
  std::vector<char> buf(4096);
  return getcwd(buf.data(), buf.size()) != nullptr ? std::string(buf.data()) : std::string();
}

}  // namespace

int main(int argc, char **argv) {
  ViewOptions o = take_view_options(argc, argv);
  if (o.help && o.error.empty()) {
    Output out(STDOUT_FILENO);
    put_help(out);
    return out.flush() ? EXIT_OK : EXIT_FAIL;
  }
  Plan p;
  std::string wrong = make_plan(o, p);
  if (!wrong.empty() || p.files.empty()) return usage(wrong);
  p.cwd = current_dir();
  std::string unusable = read_reviews(o, p);
  if (!unusable.empty()) {
    Output err(STDERR_FILENO);
    err.puts(unusable.c_str());
    err.flush();
    return kExitUsage;
  }
  if (!p.pages.empty() && mkdir(o.output_dir, 0777) != 0 && errno != EEXIST) {
    Output err(STDERR_FILENO);
    err.puts(kCannotWrite);
    err.flush();
    return EXIT_FAIL;
  }
  return run_plan(p, threads_for(o.jobs, p.files.size()));
}

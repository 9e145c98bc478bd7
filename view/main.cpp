// scrutext-view: checks an e-text as scrutext does and writes the text with
// its queries in place as one HTML page.
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "book.h"
#include "core/messages.h"
#include "driver/procfile.h"
#include "cli/switches.h"
#include "options.h"
#include "page.h"
#include "texts.h"

using namespace scrutext;
using namespace scrutext::view;

namespace {

void put_help(Output &out) {
  for (const char *const *line = kViewHelp; *line != nullptr; line++) out.puts(*line);
}

// A file that cannot be checked gets no page, but what scrutext writes for it.
int refuse(Output &report, Output &err) {
  report.flush();
  Output out(STDOUT_FILENO);
  out.write(report.text().data(), report.text().size());
  out.flush();
  err.flush();
  return EXIT_FAIL;
}

int write_to(const char *path, const Book &book, Output &err) {
  int fd = path == nullptr ? STDOUT_FILENO : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = fd >= 0;
  if (ok) {
    Output page(fd);
    write_page(page, book);
    ok = page.flush();
    if (path != nullptr && close(fd) != 0) ok = false;
  }
  if (ok) return EXIT_OK;
  err.puts(kCannotWrite);
  err.flush();
  return EXIT_FAIL;
}

}  // namespace

int main(int argc, char **argv) {
  Output err(STDERR_FILENO);
  ViewOptions o = take_view_options(argc, argv);
  if (o.help) {
    Output out(STDOUT_FILENO);
    put_help(out);
    return out.flush() ? EXIT_OK : EXIT_FAIL;
  }

  auto run = std::make_unique<Run>();
  Run &r = *run;
  int count = static_cast<int>(o.rest.size());
  int first = parse_switches(r.pswit, count, o.rest.data());
  adjust_switches(r.pswit);
  if (o.bad || count - first != 1) {
    put_help(err);
    return EXIT_FAIL;
  }

  Output report;  // in memory: the page takes the first pass's findings from it
  r.out = &report;
  r.err = &err;
  Collector collect(report);
  r.listener = &collect;
  const char *name = o.rest[static_cast<size_t>(first)];
  struct stat st;
  if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) collect.reserve(static_cast<size_t>(st.st_size));
  if (procfile(r, name) != EXIT_OK) return refuse(report, err);
  return write_to(o.output, collect.finish(r, name), err);
}

/*
 * Runs procfile over one named file with the report and error streams held in memory, and returns
 * the collected book, or the report's text when the file could not be checked.
 */
#include "check.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "driver/procfile.h"

namespace scrutext::view {

Checked check_file(const int (&pswit)[kSwitchCount], const char *name) {
  Checked c;
  auto run = std::make_unique<Run>();
  Run &r = *run;
  std::copy(std::begin(pswit), std::end(pswit), std::begin(r.pswit));
  auto report = std::make_unique<Output>();  // the page takes the first pass's findings from it
  auto err = std::make_unique<Output>();
  r.out = report.get();
  r.err = err.get();
  Collector collect(*report);
  r.listener = &collect;
  struct stat st;
  // Reserving is just a saving: when stat fails or the name is no regular file, the Collector
  // grows as it goes and procfile decides the outcome.
  if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) collect.reserve(static_cast<size_t>(st.st_size));
  c.ok = procfile(r, name) == EXIT_OK;
  if (c.ok) c.book = collect.finish(r, name);
  // finish flushes the report too, but it is not called for a file that failed, and the text is
  // read just below.
  report->flush();
  err->flush();
  if (!c.ok) c.report = report->text();
  c.err = err->text();
  return c;
}

}  // namespace scrutext::view

// scrutext: checks a plain-text e-book and reports queries for a proof-reader.
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "core/messages.h"
#include "driver/procfile.h"
#include "cli/help.h"
#include "cli/summary.h"
#include "cli/switches.h"

using namespace scrutext;

int main(int argc, char **argv) {
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  auto run = std::make_unique<Run>();
  Run &r = *run;
  r.out = &out;
  r.err = &err;

  int first = parse_switches(r.pswit, argc, argv);
  adjust_switches(r.pswit);
  if (argc - first != 1) {
    proghelp(err);
    return EXIT_FAIL;
  }
  err.puts(kAnnouncement);
  err.flush();

  int status = procfile(r, argv[first]);
  if (status == EXIT_OK && r.flag(SW_O)) print_summary(r);
  if (!out.flush()) {
    err.puts(kCannotWrite);
    status = EXIT_FAIL;
  }
  err.flush();
  return status;
}

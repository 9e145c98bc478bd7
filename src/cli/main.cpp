// scrutext: checks a plain-text e-book and reports queries for a proof-reader.
#include <cstdio>
#include <memory>
#include <sched.h>
#include <thread>
#include <unistd.h>

#include "core/messages.h"
#include "driver/procfile.h"
#include "cli/help.h"
#include "cli/summary.h"
#include "cli/switches.h"

using namespace scrutext;

// The cores that the process may use, as its CPU affinity tells.
static int usable_cores() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(CPU_COUNT)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  return cores > 1 ? cores : 1;
}

int main(int argc, char **argv) {
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  auto run = std::make_unique<Run>();
  Run &r = *run;
  r.out = &out;
  r.err = &err;
  // The first pass reads a large file in a part for each core; the checking
  // pass has two helpers where there are three cores or more, one on two.
  const int cores = usable_cores();
  r.parts = cores;
  r.helpers = cores > 2 ? 2 : cores - 1;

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

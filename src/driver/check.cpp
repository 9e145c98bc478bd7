// The entry: one check of one text, with a run state of its own, so that
// several texts may be checked at once.
#include "core/check.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <memory>
#include <thread>

#include "driver/procfile.h"

namespace scrutext {

int check(const Source &source, const Options &options, Listener &listener) {
  auto run = std::make_unique<Run>();  // large: never on the stack
  Run &r = *run;
  r.opt = options;
  r.listener = &listener;
  const int status = procfile(r, source);
  if (status != EXIT_OK) return status;
  listener.summary({r.linecnt, r.checked_linecnt, r.counters});
  return status;
}

int usable_cores() {
  if (!kThreads) return 1;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__) && defined(CPU_COUNT)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  return cores > 1 ? cores : 1;
}

}  // namespace scrutext

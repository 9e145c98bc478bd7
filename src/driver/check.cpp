// The entry: one check of one text, with a run state of its own, so that
// several texts may be checked at once.
#include "core/check.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <memory>
#include <thread>

#include "core/messages.h"
#include "driver/procfile.h"

namespace scrutext {

int check(const Source &source, const Options &options, Listener &listener) {
  auto run = std::make_unique<Run>();  // large: never on the stack
  Run &r = *run;
  r.opt = options;
  r.listener = &listener;
  const int status = procfile(r, source);
  if (status != EXIT_OK) return status;
  char checked[200];
  const int n = snprintf(checked, sizeof checked, kSummaryChecked, r.checked_linecnt, r.linecnt,
                         r.linecnt - r.checked_linecnt);
  listener.summary({r.linecnt, r.checked_linecnt, r.counters, std::string_view(checked, n > 0 ? static_cast<size_t>(n) : 0)});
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

#include "cli/summary.h"

#include "core/messages.h"

namespace scrutext {

namespace {

// A count right-aligned in five places, as "%5ld" writes it.
void put_count(Output &out, int64_t n) { out.printf("%5lld\n", static_cast<long long>(n)); }

}  // namespace

void print_summary(Run &r) {
  Output &out = *r.out;
  out.printf(kSummaryChecked, r.checked_linecnt, r.linecnt, r.linecnt - r.checked_linecnt);
  out.puts(kSummaryHeading);
  int64_t total = 0;
  for (int k = 0; k < kCounterCount; k++) {
    total += r.counters[k];
    if (r.counters[k] == 0) continue;
    out.puts(kSummaryLabels[k]);
    put_count(out, r.counters[k]);
  }
  out.putc('\n');
  out.puts(kSummaryTotal);
  put_count(out, total);
}

}  // namespace scrutext

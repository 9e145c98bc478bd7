#include "checks/lineend.h"

#include <cstring>

#include "core/report.h"

namespace scrutext {

namespace {

constexpr int kMessage[] = {MSG_NO_CR, MSG_TWO_CRS, MSG_CR_WITHOUT_LF};

}  // namespace

void report_line_ends(Run &r, const LineEnds &ends) {
  if (!r.flag(SW_L)) return;
  for (int k = 0; k < ends.n; k++) {
    const LineEnds::Event &e = ends.events[k];
    if (r.utf8) {
      raw_span(r, 0, e.len, r.wrk, sizeof r.wrk);
    } else {
      memcpy(r.wrk, r.aline, static_cast<size_t>(e.len));
      r.wrk[e.len] = '\0';
    }
    for (int64_t i = 0; i < e.count; i++) report(r, {kMessage[e.kind], r.wrk, r.linecnt, e.len + 1});
  }
}

}  // namespace scrutext

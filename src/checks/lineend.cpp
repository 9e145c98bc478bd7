#include "checks/lineend.h"

#include <cstring>

#include "core/report.h"

namespace scrutext {

namespace {

constexpr int kMessage[] = {MSG_NO_CR, MSG_TWO_CRS, MSG_CR_WITHOUT_LF};

}  // namespace

void report_line_ends(Run &r, const LineEnds &ends) {
  if (!r.opt.line_ends) return;
  char echo[kRawBuf];  // the line as far as it was read at the line end
  for (int k = 0; k < ends.n; k++) {
    const LineEnds::Event &e = ends.events[k];
    if (r.utf8) {
      raw_span(r, 0, e.len, echo, sizeof echo);
    } else {
      memcpy(echo, r.aline, static_cast<size_t>(e.len));
      echo[e.len] = '\0';
    }
    // Only a carriage return inside the line is named, at its position.
    const bool inside = kMessage[e.kind] == MSG_CR_WITHOUT_LF;
    for (int64_t i = 0; i < e.count; i++)
      report(r, {.msg = kMessage[e.kind], .echo = echo, .line = r.linecnt, .column = e.len + 1,
                 .at = inside ? e.len : -1, .extent = inside ? 1 : 0, .named = inside ? "\r" : nullptr});
  }
}

}  // namespace scrutext

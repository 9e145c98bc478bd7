// Irregular line ends: the library's e-texts end every line with CR LF.
#pragma once

#include "core/scrutext.h"
#include "input/lineends.h"

namespace scrutext {

// Reports what the reader recorded of line r.linecnt's ends, when line-end
// checks are on; each query echoes the line as far as the reader had
// stored it when it met the line end.
void report_line_ends(Run &r, const LineEnds &ends);

// Nearly every line ends as it should: that costs one test here.
inline void lineend_checks(Run &r, const LineEnds &ends) {
  if (ends.n != 0) report_line_ends(r, ends);
}

}  // namespace scrutext

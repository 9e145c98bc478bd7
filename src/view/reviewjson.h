// What the review adds to the reports, as JSON: a fingerprint, a query's
// state against the baseline, a mark of the review file, a query of the
// baseline that is absent now. The JSON Lines and the page write them
// alike.
#pragma once

#include <string>

#include "review/baseline.h"
#include "review/fingerprint.h"
#include "review/reviewfile.h"
#include "view/book.h"

namespace scrutext::view {

// "DIGITS", quoted.
void append_json_fingerprint(std::string &out, const review::Fingerprint &f);

// "new" or "unchanged", quoted.
void append_json_baseline(std::string &out, BaselineState state);

// {"fingerprint","rule","line","text"[,"note"]}, as the review file has it.
void append_json_mark(std::string &out, const review::Mark &m);

// {"line","column","kind","rule","message","text","fingerprint"}, as the
// JSON Lines give a query; text null where the baseline has none.
void append_json_absent(std::string &out, const review::BaselineQuery &q);

}  // namespace scrutext::view

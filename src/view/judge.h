// A book's queries with what the review adds to them: each its
// fingerprint, and, where a baseline or a review file is given, whether it
// is new and whether it was judged fine.
#pragma once

#include "review/baseline.h"
#include "review/reviewfile.h"
#include "view/book.h"

namespace scrutext::view {

// Each query's fingerprint, made from the book's lines.
void fingerprint_queries(Book &b);

// The queries against the marks of review and against base, the book's
// own in the baseline: either may be null; compared tells that a baseline
// was given (a book it does not hold has only new queries).
void judge(Book &b, const review::ReviewFile *review, const review::BaselineBook *base, bool compared);

}  // namespace scrutext::view

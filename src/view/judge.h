// A book's queries with what the review adds to their fingerprints
// (review/collect.h): whether each is new against a baseline, and whether
// a review file judges it fine.
#pragma once

#include "review/baseline.h"
#include "review/reviewfile.h"
#include "view/book.h"

namespace scrutext::view {

// The queries against the marks of review and against base, the book's
// own in the baseline: either may be null; compared tells that a baseline
// was given (a book it does not hold has only new queries).
void judge(Book &b, const review::ReviewFile *review, const review::BaselineBook *base, bool compared);

}  // namespace scrutext::view

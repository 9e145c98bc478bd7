/*
 * Matches a book's queries with review marks and a baseline, and stores the results in the book.
 * Fingerprints, keys and results correspond to b.queries by position alone, so the queries must
 * not be reordered, added or removed between these steps.
 */
#include "view/judge.h"

#include "review/fingerprint.h"
#include "review/markindex.h"

namespace scrutext::view {

namespace {

// Returns views, not copies; the queries must stay in place while they are used.
std::vector<std::string_view> fingerprints_of(const Book &b) {
  std::vector<std::string_view> out;
  out.reserve(b.queries.size());
  for (const ViewQuery &q : b.queries) out.push_back(review::as_text(q.fingerprint));
  return out;
}

}  // namespace

void judge(Book &b, const review::ReviewFile *review, const review::BaselineBook *base, bool compared) {
  if (review == nullptr && !compared) return;
  std::vector<std::string_view> fingerprints = fingerprints_of(b);
  if (review != nullptr) {
    b.review = review;
    std::vector<review::QueryKey> keys;
    keys.reserve(b.queries.size());
    for (size_t k = 0; k < b.queries.size(); k++)
      keys.push_back({fingerprints[k], kMessages[b.queries[k].msg].rule,
                      b.queries[k].remembered ? std::string_view(b.queries[k].named) : std::string_view()});
    review::MarksFound found = review::find_marks(keys, *review);
    for (size_t k = 0; k < found.of_query.size(); k++) b.queries[k].mark = found.of_query[k];
    b.unmatched = std::move(found.unmatched);
  }
  if (!compared) return;
  b.compared = true;
  // Stands in for a book that the baseline lacks, so that one path serves both cases.
  review::BaselineBook none;
  review::Comparison c = review::compare(fingerprints, base != nullptr ? *base : none);
  for (size_t k = 0; k < c.unchanged.size(); k++)
    b.queries[k].baseline = c.unchanged[k] ? BaselineState::unchanged : BaselineState::fresh;
  b.absent = c.absent;
}

}  // namespace scrutext::view

/*
 * Matches two runs of a book by sets of fingerprints, so how often a fingerprint occurs on either
 * side makes no difference.
 */
#include "review/baseline.h"

#include <string_view>
#include <unordered_set>

namespace scrutext::review {

Comparison compare(const std::vector<std::string_view> &fingerprints, const BaselineBook &book) {
  std::unordered_set<std::string_view> before, now(fingerprints.begin(), fingerprints.end());
  for (const BaselineQuery &q : book.queries) before.insert(q.fingerprint);
  Comparison c;
  c.unchanged.reserve(fingerprints.size());
  for (std::string_view f : fingerprints) c.unchanged.push_back(before.count(f) != 0);
  // The pointers lead into book.queries, so book must outlive the Comparison.
  for (const BaselineQuery &q : book.queries)
    if (now.count(q.fingerprint) == 0) c.absent.push_back(&q);
  return c;
}

}  // namespace scrutext::review

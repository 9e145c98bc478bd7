/*
 * Counts each query once under its kind, its message and the total.
 */
#include "view/tally.h"

namespace scrutext::view {

Tally tally(const std::vector<ViewQuery> &queries) {
  Tally t;
  for (const ViewQuery &q : queries) {
    t.by_kind[q.counter]++;
    t.by_msg[q.msg]++;
    t.total++;
  }
  return t;
}

}  // namespace scrutext::view

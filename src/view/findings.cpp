#include "view/findings.h"


namespace scrutext::view {

Finding finding_of(const review::CollectedNote &n) {
  std::optional<int64_t> count;
  if (n.count >= 0) count = n.count;
  return {&note_rule(n.note), n.message, count};
}

}  // namespace scrutext::view

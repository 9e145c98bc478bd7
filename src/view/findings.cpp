#include "view/findings.h"


namespace scrutext::view {

Finding finding_of(const NoteEvent &e) {
  std::optional<int64_t> count;
  if (e.count >= 0) count = e.count;
  return {&note_rule(e.note), note_message(e), count};
}

}  // namespace scrutext::view

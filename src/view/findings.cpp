#include "view/findings.h"

#include <string_view>

namespace scrutext::view {

namespace {

// The lines of a message without the indentation, the arrow and the
// spaces at their ends.
std::string plain_lines(std::string_view s) {
  std::string out;
  while (!s.empty()) {
    size_t end = std::min(s.find('\n'), s.size());
    std::string_view l = s.substr(0, end);
    l.remove_prefix(std::min(l.find_first_not_of(' '), l.size()));
    if (l.substr(0, 3) == "-->") l.remove_prefix(3);
    l.remove_prefix(std::min(l.find_first_not_of(' '), l.size()));
    l = l.substr(0, l.find_last_not_of(' ') + 1);
    if (!l.empty()) out += out.empty() ? "" : "\n";
    out += l;
    s.remove_prefix(std::min(end + 1, s.size()));
  }
  return out;
}

}  // namespace

Finding finding_of(const NoteEvent &e) {
  std::optional<int64_t> count;
  if (e.count >= 0) count = e.count;
  return {&note_rule(e.note), plain_lines(e.text), count};
}

}  // namespace scrutext::view

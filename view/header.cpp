/*
 * Walks the book's lines from 1 and collects, in line order, the skipped ones that begin with one
 * of four field names directly followed by a colon.
 */
#include "header.h"

namespace scrutext::view {

std::vector<HeaderField> header_fields(const Book &b) {
  static const char *const kNames[] = {"Title", "Author", "Release Date", "Edition"};
  std::vector<HeaderField> out;
  for (size_t n = 1; n <= b.line_count(); n++) {
    if (!b.skipped(static_cast<int64_t>(n))) continue;
    std::string_view l = b.line(n);
    l = l.substr(0, l.find('\0'));  // echoed as a C string
    for (const char *name : kNames) {
      std::string_view nm(name);
      // The strict > keeps l[nm.size()] inside the line.
      if (l.size() > nm.size() && l.substr(0, nm.size()) == nm && l[nm.size()] == ':')
        out.push_back({static_cast<int64_t>(n), name, std::string(l)});
    }
  }
  return out;
}

}  // namespace scrutext::view

// Finding a hyphen with a given neighbour. The searches jump from one
// hyphen to the next, which costs less than a general text search: most
// lines hold few hyphens or none.
#pragma once

#include <cstring>

namespace scrutext {

// The first hyphen at or after from that is followed by next: where strstr
// finds "--" (next '-') or "- " (next ' ').
inline const char *hyphen_followed_by(const char *from, char next) {
  for (const char *h = strchr(from, '-'); h != nullptr; h = strchr(h + 1, '-'))
    if (h[1] == next) return h;
  return nullptr;
}

// The first hyphen of line that follows prev: the hyphen of the first " -"
// (prev ' '), one place after where strstr finds it.
inline const char *hyphen_after(const char *line, char prev) {
  if (line[0] == '\0') return nullptr;
  for (const char *h = strchr(line + 1, '-'); h != nullptr; h = strchr(h + 1, '-'))
    if (h[-1] == prev) return h;
  return nullptr;
}

}  // namespace scrutext

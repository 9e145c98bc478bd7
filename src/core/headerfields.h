// The fields of the standard header that a report may echo.
#pragma once

#include <cstring>

namespace scrutext {

inline constexpr const char *kHeaderFields[] = {"Title", "Author", "Release Date", "Edition"};
inline constexpr int kHeaderFieldCount = sizeof kHeaderFields / sizeof kHeaderFields[0];
inline constexpr int kEditionField = 3;  // the last of the block

// The field that a line of the header is ("Title: ..."), or -1.
inline int header_field_of(const char *line) {
  for (int k = 0; k < kHeaderFieldCount; k++) {
    const size_t n = strlen(kHeaderFields[k]);
    if (strncmp(line, kHeaderFields[k], n) == 0 && line[n] == ':') return k;
  }
  return -1;
}

}  // namespace scrutext

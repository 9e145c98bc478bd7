// The shape of a line that a query or a first-pass count judges: long,
// very long, and short inside a paragraph.
#pragma once

#include <cstddef>

namespace scrutext {

inline constexpr size_t kLongLine = 75;      // more characters than this is long
inline constexpr size_t kVeryLongLine = 80;  // and more than this very long
inline constexpr unsigned kShortLine = 55;   // a short line has fewer, after one of more

// The line before this one (of chars characters) is short inside a
// paragraph: fewer than kShortLine characters and not indented, after a
// line of more than kShortLine and before one of more than two.
inline bool is_short_line(size_t chars, unsigned lastlen, unsigned lastblen, char laststart) {
  return chars > 2 && lastlen > 2 && lastlen < kShortLine && lastblen > kShortLine && laststart != ' ';
}

}  // namespace scrutext

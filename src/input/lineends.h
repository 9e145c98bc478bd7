// What the reader found at the ends of a line: carriage returns that do
// not stand just before its line feed, and a line feed without one. The
// reader only records them; a check decides what to report.
#pragma once

#include <cstdint>

namespace scrutext {

struct LineEnds {
  enum Kind : uint8_t { NO_CR, TWO_CRS, CR_WITHOUT_LF };
  struct Event {
    int64_t count;  // how many times in a row, at the same place
    int32_t len;    // characters of the line stored before it
    Kind kind;
  };
  // Per stored character at most a run of CRs and one CR before it, and
  // the line's end: room for a line of kMaxChars characters.
  static constexpr int kMaxChars = 2048;
  static constexpr int kMax = 2 * (kMaxChars + 1) + 1;

  void clear() { n = 0; }
  void add(Kind kind, int len) {
    if (n > 0 && events[n - 1].kind == kind && events[n - 1].len == len) {
      events[n - 1].count++;
      return;
    }
    if (n < kMax) events[n++] = {1, len, kind};
  }

  int n = 0;
  Event events[kMax];
};

}  // namespace scrutext

/*
 * Maps a line and column to a byte offset. The constructor records where each line starts; at then
 * walks characters from the line's start, or from the last place found when that lies on the same
 * line and no later.
 */
#include "lsp/places.h"

#include <cstring>

#include "lsp/encoding.h"

namespace scrutext::lsp {

CheckedPlaces::CheckedPlaces(std::string_view text, bool utf8) : text_(text), utf8_(utf8) {
  size_t first = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  starts_.push_back(first);
  for (const char *p = text.data(), *end = p + text.size();;) {
    auto lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!lf) break;
    starts_.push_back(static_cast<size_t>(lf + 1 - text.data()));
    p = lf + 1;
  }
}

size_t CheckedPlaces::line_start(int64_t line) const {
  if (line < 1) return starts_[0];
  if (static_cast<size_t>(line) > starts_.size()) return text_.size();
  return starts_[static_cast<size_t>(line - 1)];
}

size_t CheckedPlaces::line_end(int64_t line) const {
  if (line < 1 || static_cast<size_t>(line) > starts_.size()) return text_.size();
  size_t k = static_cast<size_t>(line);
  size_t end = k < starts_.size() ? starts_[k] - 1 : text_.size();
  size_t start = starts_[k - 1];
  while (end > start && text_[end - 1] == '\r') --end;
  return end;
}

size_t CheckedPlaces::at(int64_t line, int64_t column) {
  size_t end = line_end(line);
  size_t i = line_start(line);
  int64_t c = 1;
  if (line == last_line_ && column >= last_column_) {
    i = last_offset_;
    c = last_column_;
  }
  while (c < column && i < end) {
    if (text_[i] == '\r') {  // no part of the checker's line
      ++i;
      continue;
    }
    i += utf8_ ? sequence_length(text_, i) : 1;
    ++c;
  }
  while (i < end && text_[i] == '\r') ++i;
  // The column reached is kept, not the one asked for, so that it matches the offset when the line
  // is too short.
  last_line_ = line;
  last_column_ = c;
  last_offset_ = i;
  return i;
}

}  // namespace scrutext::lsp

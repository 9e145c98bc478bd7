/*
 * Keeps the byte offset at which each line starts, in rising order, and converts offsets and
 * positions by looking them up there. No text is stored, so callers must pass the same text the
 * index was built from.
 */
#include "lsp/lines.h"

#include <algorithm>
#include <cstring>

namespace scrutext::lsp {

// "a\r\nb\rc" gives the starts 0, 3 and 5. An empty text has one line, and a final line end opens
// an empty last one.
LineIndex::LineIndex(std::string_view text) {
  starts_.push_back(0);
  const char *p = text.data();
  const char *end = p + text.size();
  for (;;) {
    // memchr finds the next line end fast where the text holds no CR.
    const char *lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char *stop = lf ? lf : end;
    for (const char *q = static_cast<const char *>(std::memchr(p, '\r', static_cast<size_t>(stop - p))); q;
         q = static_cast<const char *>(std::memchr(q + 1, '\r', static_cast<size_t>(stop - q - 1)))) {
      // A CR right before the LF is left to the LF, so that the pair ends one line, not two.
      if (q + 1 != lf) starts_.push_back(static_cast<size_t>(q + 1 - text.data()));
      if (q + 1 >= stop) break;
    }
    if (!lf) break;
    starts_.push_back(static_cast<size_t>(lf + 1 - text.data()));
    p = lf + 1;
  }
}

std::string_view LineIndex::line(std::string_view text, int64_t n) const {
  if (n < 0 || static_cast<size_t>(n) >= starts_.size()) return {};
  size_t k = static_cast<size_t>(n);
  size_t start = starts_[k];
  size_t end = k + 1 < starts_.size() ? starts_[k + 1] : text.size();
  if (end > start && text[end - 1] == '\n') --end;
  if (end > start && text[end - 1] == '\r') --end;
  return text.substr(start, end - start);
}

size_t LineIndex::offset(std::string_view text, Position p, Encoding e) const {
  if (p.line < 0) return 0;
  if (static_cast<size_t>(p.line) >= starts_.size()) return text.size();
  size_t start = starts_[static_cast<size_t>(p.line)];
  return start + advance(line(text, p.line), p.character, e);
}

Position LineIndex::position(std::string_view text, size_t offset, Encoding e) const {
  offset = std::min(offset, text.size());
  auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  size_t k = static_cast<size_t>(after - starts_.begin()) - 1;
  std::string_view content = line(text, static_cast<int64_t>(k));
  // An offset within the line end counts as the end of the line's text.
  size_t within = std::min(offset - starts_[k], content.size());
  return {static_cast<int64_t>(k), units(content.substr(0, within), e)};
}

}  // namespace scrutext::lsp

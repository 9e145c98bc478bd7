// The lines of a document as the protocol counts them (a line ends at LF,
// CR LF or a CR alone), and the conversion between its positions and byte
// offsets into the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lsp/encoding.h"

namespace scrutext::lsp {

struct Position {
  int64_t line = 0;
  int64_t character = 0;
};

class LineIndex {
 public:
  explicit LineIndex(std::string_view text);

  size_t count() const { return starts_.size(); }
  // The line's text, without its line end; empty past the last line.
  std::string_view line(std::string_view text, int64_t n) const;
  // The byte offset of a position. A line past the last is the end of the
  // text, a character past the line's end is the line's end.
  size_t offset(std::string_view text, Position p, Encoding e) const;
  // The position of a byte offset (clamped to the text).
  Position position(std::string_view text, size_t offset, Encoding e) const;

 private:
  std::vector<size_t> starts_;
};

}  // namespace scrutext::lsp

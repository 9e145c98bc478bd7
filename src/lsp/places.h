// Where a query's line and column fall in the document's bytes. The checker
// counts lines at LF, leaves every CR out of a line, leaves out the byte
// order mark that begins a text, and counts a column in characters (in an
// 8-bit reading, bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace scrutext::lsp {

class CheckedPlaces {
 public:
  CheckedPlaces(std::string_view text, bool utf8);

  // The byte offset of the character at column (from 1) of line (from 1);
  // the line's end when the line is shorter, the text's end past its last line.
  size_t at(int64_t line, int64_t column);
  size_t line_start(int64_t line) const;
  // The end of the line's text, before its CR LF or LF.
  size_t line_end(int64_t line) const;

 private:
  std::string_view text_;
  bool utf8_;
  std::vector<size_t> starts_;
  // The last place found, from which a later column of the same line goes on.
  int64_t last_line_ = 0, last_column_ = 0;
  size_t last_offset_ = 0;
};

}  // namespace scrutext::lsp

// The header fields of a book: the lines of its skipped header and footer
// that scrutext -h echoes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "book.h"

namespace scrutext::view {

struct HeaderField {
  int64_t line;
  const char *name;   // Title, Author, Release Date or Edition
  std::string text;   // the whole line, as -h echoes it
};

std::vector<HeaderField> header_fields(const Book &b);

}  // namespace scrutext::view

#include "lsp/nesting.h"

#include <cstring>

namespace scrutext::lsp {

namespace {

// Where the string that opens before from ends: its closing quote, the
// first one not escaped; the end of text when it has none. A document's
// whole text is one string, so the search goes by memchr.
size_t string_end(std::string_view text, size_t from) {
  for (;;) {
    const void *q = std::memchr(text.data() + from, '"', text.size() - from);
    if (!q) return text.size();
    size_t at = static_cast<size_t>(static_cast<const char *>(q) - text.data());
    size_t slashes = 0;
    while (at - slashes > from && text[at - slashes - 1] == '\\') ++slashes;
    if (slashes % 2 == 0) return at;
    from = at + 1;
  }
}

}  // namespace

size_t nesting_depth(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = string_end(text, i + 1);
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return limit + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace scrutext::lsp

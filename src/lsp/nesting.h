// How deep a JSON text nests its arrays and objects, found by a scan of its
// bytes before any parse: a parsed value takes some fifty bytes a level,
// so a hostile message of a few megabytes of "[" would cost gigabytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace scrutext::lsp {

// The deepest the server parses; the protocol's own messages nest some ten deep.
inline constexpr size_t kMaxNesting = 64;

// The depth of the deepest array or object of text, counting the
// brackets outside its strings; the scan stops once it passes limit and
// returns limit + 1. Text that is no JSON gets a depth all the same, which
// the parse that follows it judges.
size_t nesting_depth(std::string_view text, size_t limit);

}  // namespace scrutext::lsp

#include "input/letters.h"

#include <algorithm>
#include <iterator>

namespace scrutext {

namespace {

struct LetterRange {
  uint32_t first, last;
};

#include "letters.inc"

}  // namespace

bool is_unicode_letter(uint32_t cp) {
  // The first range that ends at cp or after it holds cp, if any does.
  const LetterRange *r = std::lower_bound(std::begin(kLetterRanges), std::end(kLetterRanges), cp,
                                          [](const LetterRange &x, uint32_t c) { return x.last < c; });
  return r != std::end(kLetterRanges) && r->first <= cp;
}

}  // namespace scrutext

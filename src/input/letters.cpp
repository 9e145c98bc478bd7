#include "input/letters.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace scrutext {

namespace {

struct LetterRange {
  uint32_t first, last;
};

#include "letters.inc"

// The letters of the Basic Multilingual Plane, where nearly every letter
// of a book lies, as a bit for each code point (8 KB): one look-up each.
constexpr uint32_t kPlane = 0x10000;
using PlaneBits = std::array<uint64_t, kPlane / 64>;

constexpr PlaneBits make_plane_bits() {
  PlaneBits bits{};
  for (const LetterRange &r : kLetterRanges)
    for (uint32_t cp = r.first; cp <= r.last && cp < kPlane; cp++) bits[cp / 64] |= uint64_t{1} << (cp % 64);
  return bits;
}
constexpr PlaneBits kPlaneBits = make_plane_bits();

}  // namespace

bool is_unicode_letter(uint32_t cp) {
  if (cp < kPlane) return (kPlaneBits[cp / 64] >> (cp % 64) & 1) != 0;
  // The first range that ends at cp or after it holds cp, if any does.
  const LetterRange *r = std::lower_bound(std::begin(kLetterRanges), std::end(kLetterRanges), cp,
                                          [](const LetterRange &x, uint32_t c) { return x.last < c; });
  return r != std::end(kLetterRanges) && r->first <= cp;
}

}  // namespace scrutext

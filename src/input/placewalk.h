// Visits, in order, the places of one set of characters in a classified
// line: a step is a count of trailing zeros and the clearing of one bit,
// so a scan pays for the characters it looks for and not for the line.
#pragma once

#include <bit>
#include <cstdint>

#include "input/linebits.h"

namespace scrutext {

class PlaceWalk {
 public:
  // The places of s at or after from.
  PlaceWalk(const LineBits &b, LineBits::Set s, int from = 0) : b_(b), s_(s), len_(b.length()) {
    if (from >= len_) {
      w_ = b.last_word() + 1;
      return;
    }
    w_ = static_cast<unsigned>(from) / 64;
    bits_ = b.word(s, w_) & (~uint64_t{0} << (static_cast<unsigned>(from) % 64));
  }

  // The next place, or the line's length when none is left.
  int next() {
    while (bits_ == 0) {
      if (w_ >= b_.last_word()) return len_;
      bits_ = b_.word(s_, ++w_);
    }
    const int at = static_cast<int>(w_ * 64) + std::countr_zero(bits_);
    bits_ &= bits_ - 1;
    return at;
  }

 private:
  const LineBits &b_;
  LineBits::Set s_;
  int len_;
  unsigned w_ = 0;
  uint64_t bits_ = 0;
};

}  // namespace scrutext

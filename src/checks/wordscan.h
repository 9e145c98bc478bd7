// Cutting words out of a line, and telling which words that mix letters
// and digits deserve a query.
#pragma once

#include <bit>
#include <cstdint>

#include "core/scrutext.h"
#include "input/charclass.h"
#include "input/linebits.h"

namespace scrutext {

// Copies the next word from fromline into thisword (at least 51 bytes) and
// returns the position just after it; at the line's end thisword is empty
// and the result is the terminating NUL.
const char *getaword(const char *fromline, char *thisword);

// Where the next word from fromline begins (*start) and how many
// characters it has: the word getaword would copy, found without copying.
// At the line's end the result is 0 and *start is the terminating NUL.
int findword(const char *fromline, const char **start);

// True when one of the len bytes of line is a digit. Reads up to 15 bytes
// past the line's end (they do not count): line must have that room.
bool holds_digit(const char *line, int len);

namespace word_walk_detail {

// Whether findword ends the word at the end of its run of letters and
// digits too: it goes on over an apostrophe, and over a comma or full
// stop that may be inside a number (more of a word or another comma or
// full stop follows).
inline bool ends_plainly(const char *line, int end) {
  static constexpr CharSet kMayGoOn(",.'");
  static constexpr CharSet kSeparator(",.");
  const char c = line[end];
  if (!kMayGoOn.has(c)) return true;
  return kSeparator.has(c) && isalnumc(line[end + 1]) == 0 && !kSeparator.has(line[end + 1]);
}

}  // namespace word_walk_detail

// The words of a classified line, one after another, as getaword cuts
// them. Most words are a run of letters and digits that ends at a space,
// or at a comma or full stop that is not inside a number: the line's bits
// give the runs of 64 places at a time, and the marks, quotes and brackets
// among them tell the runs that surely end as words, which cost a few
// instructions each, without a look at their bytes. The bytes of the
// others are looked at, a run that goes on past the 64 places is followed
// into the next ones, and a run that may go on as a word (an apostrophe, a
// number) or is too long is cut by findword.
class WordWalk {
 public:
  // line holds the bytes that bits classified, with a NUL after them.
  WordWalk(const LineBits &bits, const char *line) : bits_(bits), line_(line) { enter(0, ~uint64_t{0}); }

  // The next word and its length; false after the last one. A word whose
  // run ends surely plainly within the 64 places costs a few instructions.
  bool next(const char **word, size_t *len) {
    while (run_ == 0) {
      if (w_ >= bits_.last_word()) return false;
      enter(++w_, ~uint64_t{0});
    }
    // Filling the places below the first run and adding one clears them
    // and the run, and sets the place after it, where the run ends; a run
    // that goes on past the 64 places sets none, and is taken to end at
    // the last place, which counts as unsure.
    const uint64_t after = (run_ | (run_ - 1)) + 1;
    const size_t s = lowest(run_);
    const size_t end = lowest(after | kLastPlace);
    *word = base_ + s;
    if (((unsure_ >> end) & 1) == 0) [[likely]] {
      *len = end - s;
      run_ &= after;
      return true;
    }
    *len = next_slowly(static_cast<int>(*word - line_));
    return true;
  }

 private:
  // The place of the lowest bit set in x, which is not 0. (The count of
  // trailing zeros would first test x for 0.)
  static size_t lowest(uint64_t x) {
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(x));
#else
    return static_cast<size_t>(std::countr_zero(x));
#endif
  }

  // The runs of word w of places, from the places of keep on. The places
  // before a run that was passed are not kept, and the last place of a
  // word left behind is in no run: no run goes on into word w.
  void enter(unsigned w, uint64_t keep) {
    run_ = bits_.word(LineBits::ALNUM, w) & keep;
    base_ = line_ + 64 * size_t{w};
    unsure_ = unsure_ends(w) | kLastPlace;
    // A run of 50 places or more holds the places 14 to 49.
    constexpr uint64_t kMiddle = (~uint64_t{0} >> 14) & (~uint64_t{0} << 14);
    if ((run_ & kMiddle) == kMiddle) unsure_ = ~uint64_t{0};
  }

  // The places of word w where a run of letters and digits may go on in
  // findword's eyes: a quote (the apostrophe among them), and a mark (the
  // comma and full stop among them) with a letter, a digit or another mark
  // after it. (The last place is unsure in any case.)
  uint64_t unsure_ends(unsigned w) const {
    const uint64_t marks = bits_.word(LineBits::MARK, w);
    const uint64_t goes_on = (bits_.word(LineBits::ALNUM, w) >> 1) | (marks >> 1);
    return bits_.word(LineBits::TALLIED, w) | (marks & goes_on);
  }

  // The length of the word at place s whose run goes on past the 64
  // places, is too long or ends at a mark, a quote or a bracket.
  size_t next_slowly(int s) {
    uint64_t after = (run_ | (run_ - 1)) + 1;
    if (after == 0 && w_ < bits_.last_word()) {
      // The run goes on into the next word of places, from its first place.
      enter(++w_, ~uint64_t{0});
      after = run_ + 1;
    }
    if (after != 0) {
      const size_t at = lowest(after);
      const int end = static_cast<int>(64 * w_ + at);
      if (end - s < kWordMax && (((unsure_ >> at) & 1) == 0 || word_walk_detail::ends_plainly(line_, end))) {
        run_ &= after;
        return static_cast<size_t>(end - s);
      }
    }
    // findword may cut the run anywhere, and the walk takes up after it.
    const char *from = nullptr;
    const int n = findword(line_ + s, &from);
    take_up_at(s + n);
    return static_cast<size_t>(n);
  }

  void take_up_at(int p) {
    if (p >= bits_.length()) {
      w_ = bits_.last_word();
      run_ = 0;
      return;
    }
    w_ = static_cast<unsigned>(p) / 64;
    enter(w_, ~uint64_t{0} << (static_cast<unsigned>(p) % 64));
  }

  const LineBits &bits_;
  const char *line_;
  unsigned w_ = 0;              // the word of places being walked
  const char *base_ = nullptr;  // the byte of its first place
  uint64_t run_ = 0;            // its places of letters and digits not yet passed
  uint64_t unsure_ = 0;         // its places where a run may not end plainly
  static constexpr uint64_t kLastPlace = uint64_t{1} << 63;
};

// 1 when the two words are equal, ignoring the case of a-z.
int matchword(const char *checkfor, const char *thisword);

// 1 when a word that holds letters and digits is to be queried; ordinals
// and a few fixed forms (10l, 5s, 6d, L10) pass.
int mixdigit(const char *checkword);

}  // namespace scrutext

// Cutting words out of a line, and telling which words that mix letters
// and digits deserve a query.
#pragma once

#include <bit>
#include <cstdint>

#include "checker/scrutext.h"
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

// The words of a classified line, one after another, as getaword cuts
// them. Most words are a run of letters and digits that ends at a space,
// or at a comma or full stop that is not inside a number: the starts and
// ends of the runs of 64 places at a time come from the line's bits, and
// each such word costs a few instructions, without a look at its bytes. A
// run that may go on (an apostrophe, a comma or full stop before more of a
// word), that is too long or that goes on past the 64 places is cut by
// findword, and the walk takes up again after the word.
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

// The length of the word at start whose run of letters and digits ends
// at end.
int cut(const char *line, int start, int end);
// The end of a run that goes on into word w of places.
int run_end(const LineBits &bits, unsigned w);

}  // namespace word_walk_detail

class WordWalk {
 public:
  // line holds the bytes that bits classified, with a NUL after them.
  WordWalk(const LineBits &bits, const char *line) : bits_(bits), line_(line), last_(bits.last_word()) {
    enter(bits.word(LineBits::ALNUM, 0));
  }

  // The place and length of the next word; false after the last one.
  bool next(int *start, int *len) {
    using namespace word_walk_detail;
    while (starts_ == 0) {
      if (w_ >= last_) return false;
      enter(bits_.word(LineBits::ALNUM, ++w_));
    }
    const int base = static_cast<int>(64 * w_);
    const int s = base + std::countr_zero(starts_);
    const int end = base + std::countr_zero(ends_);
    *start = s;
    if (ends_ != 0 && end - s < kWordMax && ends_plainly(line_, end)) {
      starts_ &= starts_ - 1;
      ends_ &= ends_ - 1;
      *len = end - s;
    } else {
      // A run that is too long, goes on past the 64 places or may go on
      // past its end: findword may cut it, and the walk takes up after it.
      *len = cut(line_, s, ends_ != 0 ? end : run_end(bits_, w_ + 1));
      take_up_at(s + *len);
    }
    return true;
  }

 private:
  // The runs of the word of places a. The places before a run that was
  // passed are clear, and so is the last place of a word left behind: no
  // run goes on into a.
  void enter(uint64_t a) {
    starts_ = a & ~(a << 1);
    ends_ = ~a & (a << 1);
  }

  void take_up_at(int p) {
    if (p >= bits_.length()) {
      w_ = last_;
      starts_ = 0;
      return;
    }
    w_ = static_cast<unsigned>(p) / 64;
    enter(bits_.word(LineBits::ALNUM, w_) & (~uint64_t{0} << (static_cast<unsigned>(p) % 64)));
  }

  const LineBits &bits_;
  const char *line_;
  unsigned w_ = 0;       // the word of places being walked
  unsigned last_;        // the last word of places of the line
  uint64_t starts_ = 0;  // its places where a run not yet passed starts
  uint64_t ends_ = 0;    // and the places just after such runs
};

// 1 when the two words are equal, ignoring the case of a-z.
int matchword(const char *checkfor, const char *thisword);

// 1 when a word that holds letters and digits is to be queried; ordinals
// and a few fixed forms (10l, 5s, 6d, L10) pass.
int mixdigit(const char *checkword);

}  // namespace scrutext

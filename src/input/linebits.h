// Where the characters that several checks look for stand in a line. One
// pass over the line (thirty-two or sixteen bytes at a time where the
// machine allows) marks them, one bit a byte, so that each check jumps
// straight from one of its characters to the next, or skips a line that
// holds none, instead of searching the line once more.
#pragma once

#include <bit>
#include <cstdint>

namespace scrutext {

class LineBits {
 public:
  static constexpr int kMaxLen = 2048;  // bytes of the longest line that is classified

  // Sets of characters whose places are kept.
  enum Set {
    ALNUM,    // letters (the accented ones too) and digits: the characters of words
    MARK,     // . ? ! , ; : _  (the punctuation marks of the spacing checks)
    TALLIED,  // " ' ` { } ( ) [ ]  (the quotes and brackets of a paragraph's tallies)
    kSetCount
  };

  // Characters of which only their presence in the line is kept.
  enum Presence : unsigned {
    HAS_HYPHEN = 1u << 0,     // -
    HAS_MARKUP = 1u << 1,     // < or &
    HAS_GT = 1u << 2,         // >
    HAS_ODD = 1u << 3,        // a control character, a byte above 126, ~ or *
    HAS_NONBLANK = 1u << 4,   // anything but " -.*" and CR and LF
  };

  // Classifies the len bytes of line (len at most kMaxLen).
  void classify(const char *line, int len);

  bool has(Presence p) const { return (presence_ & p) != 0; }
  bool any(Set s) const { return next(s, 0) < len_; }

  // The first place at or after from whose byte is in s; the line's length
  // when there is none.
  int next(Set s, int from) const { return first_set(bits_[s], 0, from); }
  // The first place at or after from whose byte is not in s; the line's
  // length when there is none.
  int next_not(Set s, int from) const { return first_set(bits_[s], ~uint64_t{0}, from); }

  // The places of s among the bytes 64w to 64w+63, bit k for byte 64w+k,
  // for w up to last_word(); the bits of places at or past the line's
  // length are clear.
  uint64_t word(Set s, unsigned w) const { return bits_[s][w]; }
  unsigned last_word() const { return last_word_; }
  int length() const { return len_; }

 private:
  static constexpr int kWords = kMaxLen / 64;

  // The ways of classifying a line, which all give the same bits: byte by
  // byte, sixteen bytes a step with SSE2, thirty-two with AVX2. classify
  // takes the widest that the machine runs, chosen once at start-up.
  enum Path { PLAIN, SSE2, AVX2 };
  static const Path kWidest;
  static Path widest_path();
  static bool runs_here(Path path);
  void classify_by(Path path, const char *line, int len);
  friend struct LineBitsPaths;  // lets the tests hold each path against the plain one

  // The first bit at or after from that is set in the words of bits, each
  // word taken xor flip. The callers run once a word: kept inline.
  int first_set(const uint64_t *bits, uint64_t flip, int from) const {
    if (from >= len_) return len_;
    unsigned w = static_cast<unsigned>(from) / 64;
    uint64_t word = (bits[w] ^ flip) & (~uint64_t{0} << (static_cast<unsigned>(from) % 64));
    while (word == 0) {
      if (++w > last_word_) return len_;
      word = bits[w] ^ flip;
    }
    const int at = static_cast<int>(w * 64) + std::countr_zero(word);
    return at < len_ ? at : len_;
  }

  uint64_t bits_[kSetCount][kWords] = {};
  int len_ = 0;
  unsigned last_word_ = 0;  // the word of bits that holds the line's last byte
  unsigned presence_ = 0;
};

}  // namespace scrutext

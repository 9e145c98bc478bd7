// Words already checked that drew no query. A book uses the same few
// thousand words again and again, and what the word checks find depends
// only on the word itself and on the switches: a word found here needs no
// further check.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace scrutext {

namespace quiet_words_detail {

// keep[n]: the first n bytes of eight, as they lie in memory.
constexpr std::array<uint64_t, 9> make_keep() {
  std::array<uint64_t, 9> keep{};
  for (size_t n = 0; n <= 8; n++) {
    std::array<unsigned char, 8> bytes{};
    for (size_t i = 0; i < n; i++) bytes[i] = 0xff;
    keep[n] = std::bit_cast<uint64_t>(bytes);
  }
  return keep;
}
inline constexpr std::array<uint64_t, 9> kKeep = make_keep();

// Where the last byte of eight lies in the number.
inline constexpr int kLastByteShift = std::endian::native == std::endian::little ? 56 : 0;

}  // namespace quiet_words_detail

class QuietWords {
 public:
  // Words longer than this are always checked in full.
  static constexpr size_t kMaxLen = 15;
  // Bytes that must be readable from the start of every word given (those
  // past the word are read but do not count).
  static constexpr size_t kReadAhead = 16;

  // Forgets every word when the switches that decide the word queries change.
  void use_with(int switches) {
    if (switches == switches_) return;
    for (Key &slot : slot_) slot = Key{};
    switches_ = switches;
  }

  bool contains(const char *word, size_t len) const {
    if (len > kMaxLen) return false;
    const Key k = key(word, len);
    const Key *pair = pair_at(k);
    return same(pair[0], k) || same(pair[1], k);
  }

  // Each word has a pair of slots, so that two frequent words that share
  // one do not keep pushing each other out; a newer word takes the first
  // slot, moving the word there to the second and the one there out.
  void add(const char *word, size_t len) {
    if (len > kMaxLen) return;
    const Key k = key(word, len);
    Key *pair = pair_at(k);
    pair[1] = pair[0];
    pair[0] = k;
  }

 private:
  // A word as two numbers: its sixteen bytes from the start, those past its
  // end cleared and the last one holding its length. Two words are the same
  // when their keys are, and compare in two steps; an empty slot (all zero)
  // matches no word.
  struct Key {
    uint64_t lo = 0, hi = 0;
  };
  static constexpr int kPairBits = 11;

  static Key key(const char *w, size_t len) {
    using namespace quiet_words_detail;
    Key k;
    memcpy(&k.lo, w, 8);
    memcpy(&k.hi, w + 8, 8);
    k.lo &= kKeep[len < 8 ? len : 8];
    k.hi = (k.hi & kKeep[len > 8 ? len - 8 : 0]) | uint64_t{len} << kLastByteShift;
    return k;
  }

  static bool same(const Key &a, const Key &b) { return a.lo == b.lo && a.hi == b.hi; }

  Key *pair_at(const Key &k) { return &slot_[2 * place(k)]; }
  const Key *pair_at(const Key &k) const { return &slot_[2 * place(k)]; }

  static size_t place(const Key &k) {
    const uint64_t h = (k.lo * 0x9e3779b97f4a7c15ull) ^ (k.hi * 0xc2b2ae3d27d4eb4full);
    return static_cast<size_t>(h >> (64 - kPairBits));
  }

  // A pair fills half a cache line of 64 bytes.
  alignas(64) Key slot_[size_t{2} << kPairBits] = {};
  int switches_ = -1;
};

}  // namespace scrutext

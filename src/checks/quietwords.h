// Words already checked that drew no query. A book uses tens of thousands
// of words, most of them again and again, and what the word checks find depends
// only on the word itself and on the switches: a word found here needs no
// further check.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "input/bitcast.h"

namespace scrutext {

namespace quiet_words_detail {

// keep[n]: the first n bytes of eight, as they lie in memory.
constexpr std::array<uint64_t, 9> make_keep() {
  std::array<uint64_t, 9> keep{};
  for (size_t n = 0; n <= 8; n++) {
    std::array<unsigned char, 8> bytes{};
    for (size_t i = 0; i < n; i++) bytes[i] = 0xff;
    keep[n] = bit_cast<uint64_t>(bytes);
  }
  return keep;
}
inline constexpr std::array<uint64_t, 9> kKeep = make_keep();

// Where a hash of 64 bits is spread best: its top bits.
inline size_t top_bits(uint64_t h, int bits) { return static_cast<size_t>(h >> (64 - bits)); }
inline constexpr uint64_t kSpread = 0x9e3779b97f4a7c15ull;

}  // namespace quiet_words_detail

class QuietWords {
 public:
  // Words longer than this are always checked in full.
  static constexpr size_t kMaxLen = 16;
  // Bytes that must be readable from the start of every word given (those
  // past the word are read but do not count).
  static constexpr size_t kReadAhead = 16;

  // Forgets every word when the switches that decide the word queries
  // (T and X, as the values of their flags) change.
  void use_with(int t, int x) {
    if (t == t_ && x == x_) return;
    for (uint64_t &slot : short_) slot = 0;
    for (Key &slot : long_) slot = Key{};
    t_ = t;
    x_ = x;
  }

  // Words of up to eight characters, nearly all of a book's, take the
  // shorter way: one number to build, to hash and to compare. The slots of
  // a bucket are compared all together, without a branch to mispredict.
  bool contains(const char *word, size_t len) const {
    if (len <= 8) [[likely]] {
      const uint64_t k = short_key(word, len);
      const uint64_t *bucket = &short_[kShortWays * short_place(k)];
      bool found = false;
      for (size_t i = 0; i < kShortWays; i++) found |= bucket[i] == k;
      return found;
    }
    if (len > kMaxLen) return false;
    const Key k = long_key(word, len);
    const Key *bucket = &long_[kLongWays * long_place(k)];
    bool found = false;
    for (size_t i = 0; i < kLongWays; i++) found |= same(bucket[i], k);
    return found;
  }

  // Each word has a bucket of slots, one cache line, so that the frequent
  // words that share one do not keep pushing each other out; a newer word
  // takes the first slot, moving the others one along and the last out.
  void add(const char *word, size_t len) {
    if (len <= 8) {
      const uint64_t k = short_key(word, len);
      uint64_t *bucket = &short_[kShortWays * short_place(k)];
      for (size_t i = kShortWays - 1; i > 0; i--) bucket[i] = bucket[i - 1];
      bucket[0] = k;
    } else if (len <= kMaxLen) {
      const Key k = long_key(word, len);
      Key *bucket = &long_[kLongWays * long_place(k)];
      for (size_t i = kLongWays - 1; i > 0; i--) bucket[i] = bucket[i - 1];
      bucket[0] = k;
    }
  }

 private:
  // A word is kept as its bytes, those past its end cleared: eight of them
  // for a short word, sixteen for a long one. No word holds a NUL, so two
  // words are the same when their kept bytes are, whatever their lengths;
  // an empty slot (all zero) matches no word.
  struct Key {
    uint64_t lo = 0, hi = 0;
  };
  // Room for a real book's vocabulary and names: 64 Ki short words and
  // 32 Ki long ones (a book has nearly half as many distinct long words as
  // short ones), 1 MiB in all, in buckets of half a cache line.
  static constexpr size_t kShortWays = 4, kLongWays = 2;
  static constexpr int kShortBucketBits = 14, kLongBucketBits = 14;

  static uint64_t short_key(const char *w, size_t len) {
    uint64_t k;
    memcpy(&k, w, 8);
    return k & quiet_words_detail::kKeep[len];
  }

  static Key long_key(const char *w, size_t len) {
    Key k;
    memcpy(&k.lo, w, 8);
    memcpy(&k.hi, w + 8, 8);
    k.hi &= quiet_words_detail::kKeep[len - 8];
    return k;
  }

  static bool same(const Key &a, const Key &b) { return ((a.lo ^ b.lo) | (a.hi ^ b.hi)) == 0; }

  static size_t short_place(uint64_t k) {
    return quiet_words_detail::top_bits(k * quiet_words_detail::kSpread, kShortBucketBits);
  }
  // The turn keeps the bytes 8-15 from cancelling those of 0-7.
  static size_t long_place(const Key &k) {
    return quiet_words_detail::top_bits((k.lo ^ std::rotl(k.hi, 29)) * quiet_words_detail::kSpread, kLongBucketBits);
  }

  alignas(64) uint64_t short_[kShortWays << kShortBucketBits] = {};
  alignas(64) Key long_[kLongWays << kLongBucketBits] = {};
  int t_ = -1, x_ = -1;  // no switch has these values
};

}  // namespace scrutext

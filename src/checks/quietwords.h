// Words already checked that drew no query. A book uses the same few
// thousand words again and again, and what the word checks find depends
// only on the word itself and on the switches: a word found here needs no
// further check.
#pragma once

#include <cstdint>
#include <cstring>

namespace scrutext {

class QuietWords {
 public:
  // Words longer than this are always checked in full.
  static constexpr size_t kMaxLen = 16;

  // Forgets every word when the switches that decide the word queries change.
  void use_with(int switches) {
    if (switches == switches_) return;
    memset(slot_, 0, sizeof slot_);
    switches_ = switches;
  }

  bool contains(const char *word, size_t len) const {
    if (len > kMaxLen) return false;
    const Key k = key(word, len);
    return memcmp(slot_[place(k)].text, k.text, kMaxLen) == 0;
  }

  // A newer word takes the place of an older one that shares its slot.
  void add(const char *word, size_t len) {
    if (len <= kMaxLen) slot_[place(key(word, len))] = key(word, len);
  }

 private:
  // The word padded with NULs; a word never holds a NUL, so an empty slot
  // matches no word.
  struct Key {
    char text[kMaxLen];
  };
  static constexpr int kSlotBits = 12;

  static Key key(const char *word, size_t len) {
    Key k{};
    memcpy(k.text, word, len);
    return k;
  }

  static size_t place(const Key &k) {
    uint64_t a, b;
    memcpy(&a, k.text, 8);
    memcpy(&b, k.text + 8, 8);
    return static_cast<size_t>(((a * 0x9e3779b97f4a7c15ull) ^ (b * 0xc2b2ae3d27d4eb4full)) >> (64 - kSlotBits));
  }

  Key slot_[size_t{1} << kSlotBits] = {};
  int switches_ = -1;
};

}  // namespace scrutext

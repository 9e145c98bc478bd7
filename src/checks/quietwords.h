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
  static constexpr size_t kMaxLen = 15;

  // Forgets every word when the switches that decide the word queries change.
  void use_with(int switches) {
    if (switches == switches_) return;
    memset(slot_, 0, sizeof slot_);
    switches_ = switches;
  }

  bool contains(const char *word, size_t len) const {
    if (len > kMaxLen) return false;
    const Slot &slot = slot_[place(word, len)];
    return slot.len == len && memcmp(slot.text, word, len) == 0;
  }

  // A newer word takes the place of an older one that shares its slot.
  void add(const char *word, size_t len) {
    if (len > kMaxLen) return;
    Slot &slot = slot_[place(word, len)];
    memcpy(slot.text, word, len);
    slot.len = static_cast<unsigned char>(len);
  }

 private:
  struct Slot {
    char text[kMaxLen];
    unsigned char len;  // 0: empty
  };
  static constexpr int kSlotBits = 12;

  static size_t place(const char *word, size_t len) {
    uint32_t h = 2166136261u;
    for (size_t k = 0; k < len; k++) h = (h ^ static_cast<unsigned char>(word[k])) * 16777619u;
    return h >> (32 - kSlotBits);
  }

  Slot slot_[size_t{1} << kSlotBits] = {};
  int switches_ = -1;
};

}  // namespace scrutext

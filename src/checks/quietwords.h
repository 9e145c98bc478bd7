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
    for (Slot &slot : slot_) slot = Slot{};
    switches_ = switches;
  }

  bool contains(const char *word, size_t len) const {
    if (len > kMaxLen) return false;
    const Slot k = slot_for(word, len);
    const Slot &slot = slot_[place(k)];
    return slot.head == k.head && slot.tail == k.tail && slot.len == k.len;
  }

  // A newer word takes the place of an older one that shares its slot.
  void add(const char *word, size_t len) {
    if (len > kMaxLen) return;
    const Slot k = slot_for(word, len);
    slot_[place(k)] = k;
  }

 private:
  // A word as its length and two numbers read from it without going past its
  // end: its first and last eight characters (four in a word of four to
  // seven, single characters in a shorter one). They overlap in most words
  // and together cover every character, so they tell the word exactly.
  struct Slot {
    uint64_t head = 0, tail = 0;
    size_t len = 0;  // 0: empty
  };
  static constexpr int kSlotBits = 12;

  static uint64_t byte(char c) { return static_cast<unsigned char>(c); }

  static Slot slot_for(const char *w, size_t len) {
    Slot k;
    k.len = len;
    if (len >= 8) {
      memcpy(&k.head, w, 8);
      memcpy(&k.tail, w + len - 8, 8);
    } else if (len >= 4) {
      uint32_t head, tail;
      memcpy(&head, w, 4);
      memcpy(&tail, w + len - 4, 4);
      k.head = head;
      k.tail = tail;
    } else {
      k.head = byte(w[0]) | byte(w[len / 2]) << 8 | byte(w[len - 1]) << 16;
    }
    return k;
  }

  static size_t place(const Slot &k) {
    const uint64_t h = (k.head * 0x9e3779b97f4a7c15ull) ^ (k.tail * 0xc2b2ae3d27d4eb4full) ^ k.len;
    return static_cast<size_t>(h >> (64 - kSlotBits));
  }

  Slot slot_[size_t{1} << kSlotBits] = {};
  int switches_ = -1;
};

}  // namespace scrutext

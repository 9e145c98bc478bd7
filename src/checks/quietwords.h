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
    for (Slot &slot : slot_) slot = Slot{};
    switches_ = switches;
  }

  bool contains(const char *word, size_t len) const {
    if (len > kMaxLen) return false;
    const Ends e = ends(word, len);
    const Slot &slot = slot_[place(e, len)];
    if (slot.len != len) return false;
    const Ends f = ends(slot.text, len);
    return f.head == e.head && f.tail == e.tail;
  }

  // A newer word takes the place of an older one that shares its slot.
  void add(const char *word, size_t len) {
    if (len > kMaxLen) return;
    Slot &slot = slot_[place(ends(word, len), len)];
    memcpy(slot.text, word, len);
    slot.len = static_cast<unsigned char>(len);
  }

 private:
  struct Slot {
    char text[kMaxLen];
    unsigned char len = 0;  // 0: empty
  };
  static constexpr int kSlotBits = 12;

  // A word read as two numbers without going past its end: its first and
  // last eight characters (four in a word of four to seven, single
  // characters in a shorter one). They overlap in most words and together
  // cover every character, so with the length they tell the word exactly,
  // and two words compare in two steps.
  struct Ends {
    uint64_t head = 0, tail = 0;
  };

  static uint64_t byte(char c) { return static_cast<unsigned char>(c); }

  static Ends ends(const char *w, size_t len) {
    Ends e;
    if (len >= 8) {
      memcpy(&e.head, w, 8);
      memcpy(&e.tail, w + len - 8, 8);
    } else if (len >= 4) {
      uint32_t head, tail;
      memcpy(&head, w, 4);
      memcpy(&tail, w + len - 4, 4);
      e.head = head;
      e.tail = tail;
    } else {
      e.head = byte(w[0]) | byte(w[len / 2]) << 8 | byte(w[len - 1]) << 16;
    }
    return e;
  }

  static size_t place(const Ends &e, size_t len) {
    const uint64_t h = (e.head * 0x9e3779b97f4a7c15ull) ^ (e.tail * 0xc2b2ae3d27d4eb4full) ^ len;
    return static_cast<size_t>(h >> (64 - kSlotBits));
  }

  Slot slot_[size_t{1} << kSlotBits] = {};
  int switches_ = -1;
};

}  // namespace scrutext

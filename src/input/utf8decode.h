// Decoding UTF-8: one character at a time, and a check of whole files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scrutext {

// One character as the file holds it. A byte that starts no valid
// sequence (an overlong form, a surrogate, a code point above U+10FFFF, a
// sequence cut short) is a character of its own, one byte long, not valid,
// and its code point is the byte's value.
struct U8Char {
  uint32_t cp;
  uint8_t len;
  bool valid;
};

// The range that the second byte of a sequence must lie in, after its
// first byte (the ranges that keep out overlong forms, surrogates and code
// points above U+10FFFF); the later ones lie in 80-BF.
struct U8Lead {
  uint8_t len;  // bytes of the sequence; 0 for a byte that starts none
  uint8_t lo, hi;
};

inline U8Lead utf8_lead(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b < 0xC2) return {0, 0, 0};
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// The character at p, of the n bytes there (n at least 1).
inline U8Char decode_utf8(const unsigned char *p, size_t n) {
  const unsigned char b = p[0];
  if (b < 0x80) return {b, 1, true};
  const U8Lead lead = utf8_lead(b);
  if (lead.len == 0 || n < lead.len || p[1] < lead.lo || p[1] > lead.hi) return {b, 1, false};
  uint32_t cp = b & (0x7Fu >> lead.len);
  for (size_t i = 1; i < lead.len; i++) {
    if (i > 1 && (p[i] & 0xC0) != 0x80) return {b, 1, false};
    cp = (cp << 6) | (p[i] & 0x3Fu);
  }
  return {cp, lead.len, true};
}

// The characters of the n bytes at p, which begin and end between two.
inline size_t utf8_chars(const unsigned char *p, size_t n) {
  size_t chars = 0;
  for (size_t k = 0; k < n; chars++) k += p[k] < 0x80 ? size_t{1} : size_t{decode_utf8(p + k, n - k).len};
  return chars;
}

// Whether a stream of bytes, given in pieces in their order, is valid
// UTF-8 throughout, and whether it holds a character of more than one byte.
class Utf8Check {
 public:
  void feed(const unsigned char *p, size_t n) {
    for (size_t k = 0; k < n && !bad_; k++) {
      if (need_ == 0)  // most bytes are ASCII: pass them eight at a time
        while (k + 8 <= n && !any_high8(p + k)) k += 8;
      if (k < n) take(p[k]);
    }
  }
  // Whether the next byte must continue a sequence: a piece of plain ASCII
  // can then not be skipped.
  bool inside() const { return need_ != 0; }
  bool valid() const { return !bad_ && need_ == 0; }
  // Whether a byte already broke the rules; a sequence left open at the
  // end of a piece is not yet a fault.
  bool failed() const { return bad_; }
  bool multibyte() const { return multibyte_; }

 private:
  static bool any_high8(const unsigned char *p) {
    uint64_t w;
    memcpy(&w, p, 8);
    return (w & 0x8080808080808080ull) != 0;
  }

  void take(unsigned char b) {
    if (need_ == 0) {
      if (b < 0x80) return;
      const U8Lead lead = utf8_lead(b);
      if (lead.len == 0) {
        bad_ = true;
        return;
      }
      need_ = lead.len - 1;
      lo_ = lead.lo;
      hi_ = lead.hi;
      multibyte_ = true;
      return;
    }
    if (b < lo_ || b > hi_) {
      bad_ = true;
      return;
    }
    need_--;
    lo_ = 0x80;
    hi_ = 0xBF;
  }

  int need_ = 0;
  unsigned char lo_ = 0x80, hi_ = 0xBF;
  bool bad_ = false, multibyte_ = false;
};

}  // namespace scrutext

// The first pass finds its lines a batch at a time: the bytes are first
// turned, 64 at a time, into bit words that say where the line feeds, the
// letters and the rare bytes stand; the lines are then read off those
// words, so that a line costs a few operations on words whatever its length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "survey/piecescan.h"

namespace scrutext {

// What 64 bytes hold: bit k of a word for byte k.
struct BlockBits {
  uint64_t lf = 0;
  uint64_t letter = 0;       // A-Z, a-z
  uint64_t high = 0;         // 128 or more
  uint64_t marks = 0;        // NUL, '*', 'j', 'J'
  uint64_t dash = 0;         // '-'
  uint64_t stop_comma = 0;   // '.' followed by ','
  uint64_t rare = 0;         // any of the four above
  unsigned letters = 0;      // the letters counted
};

// Bytes the block walks read past their blocks.
inline constexpr size_t kBlockReadPast = 1;

// The blocks of the 64 * count bytes at p. The byte by byte way, for any
// machine.
inline void block_bits_plain(const unsigned char *p, size_t count, BlockBits *out) {
  for (size_t b = 0; b < count; b++, p += 64) {
    BlockBits k;
    for (unsigned i = 0; i < 64; i++) {
      const unsigned char c = p[i];
      const unsigned char lower = c | 0x20;
      const uint64_t bit = uint64_t{1} << i;
      if (c == '\n') k.lf |= bit;
      if (static_cast<unsigned char>(lower - 'a') < 26) k.letter |= bit;
      if (c >= 128) k.high |= bit;
      if (c == '\0' || c == '*' || lower == 'j') k.marks |= bit;
      if (c == '-') k.dash |= bit;
      if (c == '.' && p[i + 1] == ',') k.stop_comma |= bit;
    }
    k.rare = k.high | k.marks | k.dash | k.stop_comma;
    k.letters = static_cast<unsigned>(std::popcount(k.letter));
    out[b] = k;
  }
}

#if defined(__SSE2__)

namespace block_bits_detail {

using namespace piece_scan_detail;

inline uint64_t mask16(__m128i v) { return static_cast<uint16_t>(_mm_movemask_epi8(v)); }

#if SCRUTEXT_AVX2_WALKS
SCRUTEXT_AVX2 inline uint64_t mask32(__m256i v) { return static_cast<uint32_t>(_mm256_movemask_epi8(v)); }
#endif

}  // namespace block_bits_detail

// The same, sixteen bytes at a time.
inline void block_bits_sse2(const unsigned char *p, size_t count, BlockBits *out) {
  using namespace block_bits_detail;
  const __m128i zero = _mm_setzero_si128();
  for (size_t b = 0; b < count; b++) {
    BlockBits k;
    __m128i ones = zero;   // the letters of each lane, counted without a bit count
    for (unsigned at = 0; at < 64; at += 16) {
      const unsigned char *q = p + 64 * b + at;
      const __m128i v = load16(q);
      const __m128i lower = _mm_or_si128(v, splat16(kBit5));
      k.lf |= mask16(same(v, kLineFeed)) << at;
      const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, splat16(kToBottom)), splat16(kBottom26));
      k.letter |= mask16(letter) << at;
      ones = _mm_sub_epi8(ones, letter);
      k.high |= mask16(v) << at;
      k.marks |= mask16(_mm_or_si128(_mm_or_si128(same(v, kNul), same(v, kStar)), same(lower, kJay))) << at;
      k.dash |= mask16(same(v, kHyphen)) << at;
      k.stop_comma |= mask16(_mm_and_si128(same(v, kDot), same(load16(q + 1), kComma))) << at;
    }
    k.rare = k.high | k.marks | k.dash | k.stop_comma;
    const __m128i sums = _mm_sad_epu8(ones, zero);
    k.letters = static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    out[b] = k;
  }
}

#if SCRUTEXT_AVX2_WALKS
// The same, thirty-two bytes at a time, on machines that have AVX2 (and
// so count bits in one instruction).
__attribute__((target("avx2,popcnt"))) inline void block_bits_avx2(const unsigned char *p, size_t count,
                                                                   BlockBits *out) {
  using namespace block_bits_detail;
  for (size_t b = 0; b < count; b++) {
    BlockBits k;
    for (unsigned at = 0; at < 64; at += 32) {
      const unsigned char *q = p + 64 * b + at;
      const __m256i v = load32(q);
      const __m256i lower = _mm256_or_si256(v, splat32(kBit5));
      k.lf |= mask32(same(v, kLineFeed)) << at;
      k.letter |= mask32(_mm256_cmpgt_epi8(splat32(kBottom26), _mm256_add_epi8(lower, splat32(kToBottom)))) << at;
      k.high |= mask32(v) << at;
      k.marks |= mask32(_mm256_or_si256(_mm256_or_si256(same(v, kNul), same(v, kStar)), same(lower, kJay))) << at;
      k.dash |= mask32(same(v, kHyphen)) << at;
      k.stop_comma |= mask32(_mm256_and_si256(same(v, kDot), same(load32(q + 1), kComma))) << at;
    }
    k.rare = k.high | k.marks | k.dash | k.stop_comma;
    k.letters = static_cast<unsigned>(std::popcount(k.letter));
    out[b] = k;
  }
}
#endif

#endif

// The walk this machine does best: AVX2 where the processor has it, else
// SSE2 (on any x86-64, or as SIMD128), else byte by byte.
class BlockBitsMaker {
 public:
  BlockBitsMaker() {
#if defined(__SSE2__) && SCRUTEXT_AVX2_WALKS
    wide_ = __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
#endif
  }
  void operator()(const unsigned char *p, size_t count, BlockBits *out) const {
#if defined(__SSE2__) && SCRUTEXT_AVX2_WALKS
    if (wide_)
      block_bits_avx2(p, count, out);
    else
      block_bits_sse2(p, count, out);
#elif defined(__SSE2__)
    block_bits_sse2(p, count, out);
#else
    block_bits_plain(p, count, out);
#endif
  }

 private:
#if defined(__SSE2__) && SCRUTEXT_AVX2_WALKS
  bool wide_ = false;
#endif
};

// What the words of a piece's bytes from bit lo to bit hi of block k hold.
inline unsigned kinds_within(const BlockBits &k, unsigned lo, unsigned hi) {
  if (k.rare == 0) return 0;
  const uint64_t range = (~uint64_t{0} << lo) & (~uint64_t{0} >> (63 - hi));
  if ((k.rare & range) == 0) return 0;
  unsigned f = 0;
  if ((k.high & range) != 0) f |= PieceScan::HIGH;
  if ((k.marks & range) != 0) f |= PieceScan::MARKS;
  if ((k.dash & range) != 0) f |= PieceScan::DASH;
  if ((k.stop_comma & range) != 0) f |= PieceScan::STOP_COMMA;
  return f;
}

// The letters of the first `used` bytes of the blocks.
inline unsigned letters_before(const BlockBits *bits, size_t used) {
  unsigned sum = 0;
  size_t b = 0;
  for (; (b + 1) * 64 <= used; b++) sum += bits[b].letters;
  if (b * 64 < used) sum += static_cast<unsigned>(std::popcount(bits[b].letter & ((uint64_t{1} << (used - b * 64)) - 1)));
  return sum;
}

// The lines in the n bytes whose blocks are bits, read off the blocks: one
// record (its length and flags, no letters) for each whole piece that ends
// at a line feed at most max bytes from its start (out has room for n).
// Stops before a piece that runs on past the n bytes or past max bytes.
// Returns the number of records; *used receives the bytes they take.
inline size_t lines_of_blocks(size_t n, const BlockBits *bits, size_t max, PieceScan *out, size_t *used) {
  size_t count = 0, start = 0;
  unsigned pending = 0;   // the kinds of the piece begun in earlier blocks
  for (size_t base = 0; base < n; base += 64) {
    const BlockBits &k = bits[base / 64];
    const size_t valid = n - base < 64 ? n - base : 64;
    for (uint64_t lfs = valid < 64 ? k.lf & ((uint64_t{1} << valid) - 1) : k.lf; lfs != 0; lfs &= lfs - 1) {
      const size_t end = base + static_cast<size_t>(std::countr_zero(lfs)) + 1;
      if (end - start > max) {
        *used = start;
        return count;
      }
      const unsigned from = start > base ? static_cast<unsigned>(start - base) : 0;
      PieceScan &s = out[count++];
      s.len = end - start;
      s.letters = 0;
      s.flags = pending | kinds_within(k, from, static_cast<unsigned>(end - base - 1)) | PieceScan::LF;
      pending = 0;
      start = end;
    }
    // The rest of the block begins the next piece.
    if (base + valid - start >= max) break;
    if (start < base + valid)
      pending |= kinds_within(k, start > base ? static_cast<unsigned>(start - base) : 0, static_cast<unsigned>(valid - 1));
  }
  *used = start;
  return count;
}

}  // namespace scrutext

// One walk over a piece of the first pass, from its first byte to its line
// feed: the letters it holds, and whether it holds any of the bytes that
// only a few lines have and that call for the slower searches. The batch
// walk (blockbits.h) finds most lines; this one takes the pieces it
// leaves: those that run on past a block of the file or past its bound.
#pragma once

#include <bit>
#include <cstddef>

// The SSE2 walks run wherever the compiler offers SSE2, also where it maps
// them onto another instruction set (WebAssembly's SIMD128); the AVX2 walks,
// chosen as the program starts, only on x86-64.
#if defined(__SSE2__) && defined(__x86_64__)
#include <immintrin.h>
#define SCRUTEXT_AVX2_WALKS 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#define SCRUTEXT_AVX2_WALKS 0
#endif

namespace scrutext {

struct PieceScan {
  enum Flag : unsigned {
    LF = 1,           // the piece ends at a line feed
    HIGH = 2,         // it holds a byte of 128 or more
    MARKS = 4,        // it holds a NUL, '*', 'j' or 'J'
    DASH = 8,         // it holds a '-'
    STOP_COMMA = 16,  // it holds a '.' followed by ',' (the byte after the piece included)
    RARE = MARKS | DASH | STOP_COMMA,
  };
  size_t len = 0;         // bytes of the piece, its line feed included
  unsigned letters = 0;   // letters A-Z and a-z (0 in the records of the
                          // batch walk, which counts them by blocks)
  unsigned flags = 0;
  bool has(unsigned f) const { return (flags & f) != 0; }
};

// The walks take at most this many bytes (their byte counters would
// overflow past it), and read up to kPieceReadPast bytes past the bound
// (they do not count): the buffers given keep that room.
inline constexpr size_t kPieceScanMax = 4080;
inline constexpr size_t kPieceReadPast = 33;

// The piece at p: up to and including the first line feed, at most bound
// bytes. The byte by byte way, for any machine.
inline PieceScan scan_piece_plain(const unsigned char *p, size_t bound) {
  PieceScan s;
  size_t k = 0;
  while (k < bound) {
    const unsigned char c = p[k++];
    const unsigned char lower = c | 0x20;
    s.letters += static_cast<unsigned char>(lower - 'a') < 26;
    if (c >= 128) s.flags |= PieceScan::HIGH;
    if (c == '\0' || c == '*' || lower == 'j') s.flags |= PieceScan::MARKS;
    if (c == '-') s.flags |= PieceScan::DASH;
    if (c == '.' && p[k] == ',') s.flags |= PieceScan::STOP_COMMA;
    if (c == '\n') {
      s.flags |= PieceScan::LF;
      break;
    }
  }
  s.len = k;
  return s;
}

// Whether the piece s, found in the avail bytes given with a bound of at
// most max, is whole: it does not run on past those bytes.
inline bool piece_is_whole(const PieceScan &s, size_t avail, size_t max) {
  return s.has(PieceScan::LF) || s.len == max || s.len < avail;
}

#if defined(__SSE2__)

namespace piece_scan_detail {

// Thirty-two copies of a byte.
struct alignas(32) Splat {
  unsigned char b[32];
};
constexpr Splat splat(unsigned char c) {
  Splat s{};
  for (unsigned char &x : s.b) x = c;
  return s;
}
inline constexpr Splat kLineFeed = splat('\n'), kNul = splat('\0'), kStar = splat('*'), kJay = splat('j');
inline constexpr Splat kHyphen = splat('-'), kDot = splat('.'), kComma = splat(',');
inline constexpr Splat kBit5 = splat(0x20), kToBottom = splat(128 - 'a'), kBottom26 = splat(128 + 26);

// kKeep + 32 - n: n bytes of 0xff, then zeros; kFill + 32 - n: n zeros,
// then spaces. The bytes of a chunk past its piece's end are replaced by
// spaces, which count for nothing.
alignas(32) inline constexpr unsigned char kKeep[64] = {
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr Splat kSpaces = splat(' ');

// Where the piece ends within the chunk at `at` of `width` bytes whose
// line feeds are lfs: n bytes of it lie in the chunk. False when the
// piece goes on past the chunk.
inline bool piece_ends(PieceScan &s, unsigned lfs, size_t at, size_t width, size_t bound, size_t &n) {
  const size_t left = bound - at;
  if (lfs == 0 && left > width) return false;
  n = lfs != 0 ? static_cast<size_t>(std::countr_zero(lfs)) + 1 : width;
  if (lfs != 0 && n <= left) s.flags |= PieceScan::LF;
  if (n > left) n = left;
  s.len = at + n;
  return true;
}

inline __m128i load16(const unsigned char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
inline __m128i splat16(const Splat &c) { return _mm_load_si128(reinterpret_cast<const __m128i *>(c.b)); }
inline __m128i same(__m128i v, const Splat &c) { return _mm_cmpeq_epi8(v, splat16(c)); }
inline bool any(__m128i v) { return _mm_movemask_epi8(v) != 0; }

#if SCRUTEXT_AVX2_WALKS
#define SCRUTEXT_AVX2 __attribute__((target("avx2")))
SCRUTEXT_AVX2 inline __m256i load32(const unsigned char *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
SCRUTEXT_AVX2 inline __m256i splat32(const Splat &c) { return _mm256_load_si256(reinterpret_cast<const __m256i *>(c.b)); }
SCRUTEXT_AVX2 inline __m256i same(__m256i v, const Splat &c) { return _mm256_cmpeq_epi8(v, splat32(c)); }
SCRUTEXT_AVX2 inline bool any(__m256i v) { return _mm256_movemask_epi8(v) != 0; }
#endif

}  // namespace piece_scan_detail

// The same, sixteen bytes at a time.
inline PieceScan scan_piece_sse2(const unsigned char *p, size_t bound) {
  using namespace piece_scan_detail;
  const __m128i zero = _mm_setzero_si128();
  __m128i letters = zero, high = zero, marks = zero, dash = zero, stop_comma = zero;
  PieceScan s;
  for (size_t at = 0;; at += 16) {
    __m128i v = load16(p + at);
    size_t n;
    const bool last = piece_ends(s, static_cast<unsigned>(_mm_movemask_epi8(same(v, kLineFeed))), at, 16, bound, n);
    if (last)
      v = _mm_or_si128(_mm_and_si128(v, load16(kKeep + 32 - n)), _mm_andnot_si128(load16(kKeep + 32 - n), splat16(kSpaces)));
    // Setting bit 5 folds A-Z onto a-z; a-z is then moved to the bottom
    // of the signed bytes, where one comparison finds it.
    const __m128i lower = _mm_or_si128(v, splat16(kBit5));
    letters = _mm_sub_epi8(letters, _mm_cmplt_epi8(_mm_add_epi8(lower, splat16(kToBottom)), splat16(kBottom26)));
    high = _mm_or_si128(high, v);
    marks = _mm_or_si128(marks, _mm_or_si128(_mm_or_si128(same(v, kNul), same(v, kStar)), same(lower, kJay)));
    dash = _mm_or_si128(dash, same(v, kHyphen));
    stop_comma = _mm_or_si128(stop_comma, _mm_and_si128(same(v, kDot), same(load16(p + at + 1), kComma)));
    if (last) break;
  }
  const __m128i sums = _mm_sad_epu8(letters, zero);
  s.letters = static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  if (any(high)) s.flags |= PieceScan::HIGH;
  if (any(_mm_or_si128(marks, _mm_or_si128(dash, stop_comma)))) {
    if (any(marks)) s.flags |= PieceScan::MARKS;
    if (any(dash)) s.flags |= PieceScan::DASH;
    if (any(stop_comma)) s.flags |= PieceScan::STOP_COMMA;
  }
  return s;
}

#if SCRUTEXT_AVX2_WALKS
// The same, thirty-two bytes at a time, on machines that have AVX2.
SCRUTEXT_AVX2 inline PieceScan scan_piece_avx2(const unsigned char *p, size_t bound) {
  using namespace piece_scan_detail;
  const __m256i zero = _mm256_setzero_si256();
  __m256i letters = zero, high = zero, marks = zero, dash = zero, stop_comma = zero;
  PieceScan s;
  for (size_t at = 0;; at += 32) {
    __m256i v = load32(p + at);
    size_t n;
    const bool last = piece_ends(s, static_cast<unsigned>(_mm256_movemask_epi8(same(v, kLineFeed))), at, 32, bound, n);
    if (last) v = _mm256_blendv_epi8(splat32(kSpaces), v, load32(kKeep + 32 - n));
    const __m256i lower = _mm256_or_si256(v, splat32(kBit5));
    letters = _mm256_sub_epi8(letters, _mm256_cmpgt_epi8(splat32(kBottom26), _mm256_add_epi8(lower, splat32(kToBottom))));
    high = _mm256_or_si256(high, v);
    marks = _mm256_or_si256(marks, _mm256_or_si256(_mm256_or_si256(same(v, kNul), same(v, kStar)), same(lower, kJay)));
    dash = _mm256_or_si256(dash, same(v, kHyphen));
    stop_comma = _mm256_or_si256(stop_comma, _mm256_and_si256(same(v, kDot), same(load32(p + at + 1), kComma)));
    if (last) break;
  }
  const __m256i sums = _mm256_sad_epu8(letters, zero);
  const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  s.letters = static_cast<unsigned>(_mm_cvtsi128_si32(half) + _mm_extract_epi16(half, 4));
  if (any(high)) s.flags |= PieceScan::HIGH;
  if (any(_mm256_or_si256(marks, _mm256_or_si256(dash, stop_comma)))) {
    if (any(marks)) s.flags |= PieceScan::MARKS;
    if (any(dash)) s.flags |= PieceScan::DASH;
    if (any(stop_comma)) s.flags |= PieceScan::STOP_COMMA;
  }
  return s;
}
#endif

#endif

// The walk this machine does best: AVX2 where the processor has it, else
// SSE2 (on any x86-64, or as SIMD128), else byte by byte.
class PieceScanner {
 public:
  PieceScanner() {
#if defined(__SSE2__) && SCRUTEXT_AVX2_WALKS
    wide_ = __builtin_cpu_supports("avx2") != 0;
#endif
  }
  PieceScan operator()(const unsigned char *p, size_t bound) const {
#if defined(__SSE2__) && SCRUTEXT_AVX2_WALKS
    return wide_ ? scan_piece_avx2(p, bound) : scan_piece_sse2(p, bound);
#elif defined(__SSE2__)
    return scan_piece_sse2(p, bound);
#else
    return scan_piece_plain(p, bound);
#endif
  }

 private:
#if defined(__SSE2__) && SCRUTEXT_AVX2_WALKS
  bool wide_ = false;
#endif
};

}  // namespace scrutext

// The checking pass's reader takes the plain bytes of a line in one
// stretch, found and copied sixteen bytes at a time. A stretch ends at any
// byte below 14: CR, LF and NUL, which the reader looks at one by one, and
// the other control bytes (tab among them), which are few, and which the
// reader then takes as ordinary bytes, so that one comparison finds them all.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrutext {

inline bool ends_plain_run(unsigned char c) { return c < 14; }

// Copies the bytes at src up to the first byte below 14, at most lim of
// them, to dst and returns how many. The byte by byte way, for any machine.
inline size_t copy_plain_run_bytes(char *dst, const unsigned char *src, size_t lim) {
  size_t k = 0;
  while (k < lim && !ends_plain_run(src[k])) {
    dst[k] = static_cast<char>(src[k]);
    k++;
  }
  return k;
}

#if defined(__SSE2__)

// The same, a chunk at a time: it may write up to 15 bytes past
// dst + lim and read up to 15 past src + lim.
inline size_t copy_plain_run_sse2(char *dst, const unsigned char *src, size_t lim) {
  const __m128i thirteen = _mm_set1_epi8(13);
  for (size_t at = 0;; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at), v);
    // The bytes that 13 does not exceed.
    const unsigned enders = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, thirteen), v)));
    if (enders != 0) {
      const size_t k = at + static_cast<size_t>(std::countr_zero(enders));
      return k < lim ? k : lim;
    }
    if (at + 16 >= lim) return lim;
  }
}

#endif

// The copy this machine does best.
inline size_t copy_plain_run(char *dst, const unsigned char *src, size_t lim) {
#if defined(__SSE2__)
  return copy_plain_run_sse2(dst, src, lim);
#else
  return copy_plain_run_bytes(dst, src, lim);
#endif
}

// Copies n bytes (at least 1) from src to dst, which do not overlap, with
// no call and no byte written past dst + n: for a line, which is short,
// a call to memcpy costs more than the copy.
inline void copy_short(char *dst, const char *src, size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    size_t at = 0;
    for (; at + 16 < n; at += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at),
                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at)));
    // The last sixteen, overlapping those already copied.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + n - 16),
                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + n - 16)));
    return;
  }
#else
  if (n > 16) {
    memcpy(dst, src, n);
    return;
  }
#endif
  // Two copies of a width, the second ending at the last byte.
  auto two = [dst, src, n](auto word) {
    memcpy(&word, src, sizeof word);
    memcpy(dst, &word, sizeof word);
    memcpy(&word, src + n - sizeof word, sizeof word);
    memcpy(dst + n - sizeof word, &word, sizeof word);
  };
  if (n >= 8)
    two(uint64_t{0});
  else if (n >= 4)
    two(uint32_t{0});
  else if (n >= 2)
    two(uint16_t{0});
  else
    dst[0] = src[0];
}

}  // namespace scrutext

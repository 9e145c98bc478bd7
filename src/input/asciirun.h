// Most characters of a UTF-8 e-text are plain ASCII, each its own
// rendering: the readers take them in runs, up to the first byte that is
// not (a byte of 128 or more, or one below 14: CR, LF, NUL, tab and the
// other control bytes).
#pragma once

#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrutext {

inline bool in_ascii_run(unsigned char c) { return c >= 14 && c < 128; }

// How many of the bytes at p, at most lim, form a run. Byte by byte.
inline size_t ascii_run_bytes(const unsigned char *p, size_t lim) {
  size_t k = 0;
  while (k < lim && in_ascii_run(p[k])) k++;
  return k;
}

#if defined(__SSE2__)

// The same, sixteen bytes at a time: it may read up to 15 bytes past p + lim.
inline size_t ascii_run_sse2(const unsigned char *p, size_t lim) {
  // Taken as signed, the bytes of 128 and more are below 14 too.
  const __m128i fourteen = _mm_set1_epi8(14);
  for (size_t at = 0; at < lim; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
    const unsigned enders = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, fourteen)));
    if (enders != 0) {
      const size_t k = at + static_cast<size_t>(std::countr_zero(enders));
      return k < lim ? k : lim;
    }
  }
  return lim;
}

#endif

inline size_t ascii_run(const unsigned char *p, size_t lim) {
#if defined(__SSE2__)
  return ascii_run_sse2(p, lim);
#else
  return ascii_run_bytes(p, lim);
#endif
}

// How many of the n bytes at p are below 128 before the first that is
// not; byte by byte, and sixteen at a time (reading up to 15 bytes past
// p + n).
inline size_t ascii_prefix_bytes(const unsigned char *p, size_t n) {
  size_t k = 0;
  while (k < n && p[k] < 0x80) k++;
  return k;
}

inline size_t ascii_prefix(const unsigned char *p, size_t n) {
#if defined(__SSE2__)
  for (size_t at = 0; at < n; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (high != 0) {
      const size_t k = at + static_cast<size_t>(std::countr_zero(high));
      return k < n ? k : n;
    }
  }
  return n;
#else
  return ascii_prefix_bytes(p, n);
#endif
}

// Copies the run at p, at most lim bytes, to both a and b and returns its
// length. It may write up to 15 bytes past a + lim and b + lim, and read
// up to 15 past p + lim.
inline size_t copy_ascii_run(char *a, char *b, const unsigned char *p, size_t lim) {
#if defined(__SSE2__)
  const __m128i fourteen = _mm_set1_epi8(14);
  for (size_t at = 0; at < lim; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(a + at), v);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(b + at), v);
    const unsigned enders = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, fourteen)));
    if (enders != 0) {
      const size_t k = at + static_cast<size_t>(std::countr_zero(enders));
      return k < lim ? k : lim;
    }
  }
  return lim;
#else
  const size_t n = ascii_run_bytes(p, lim);
  for (size_t k = 0; k < n; k++) a[k] = b[k] = static_cast<char>(p[k]);
  return n;
#endif
}

}  // namespace scrutext

#include "input/linebits.h"

#include <cstring>

#include "input/charclass.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrutext {

namespace {

// The line is taken sixteen bytes at a time; its last chunk is padded with
// spaces, which belong to no set and are blank, so the padding changes
// nothing.
constexpr int kChunk = 16;

#if defined(__SSE2__)

unsigned bytemask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
__m128i same(__m128i c, char x) { return _mm_cmpeq_epi8(c, _mm_set1_epi8(x)); }
__m128i any_of(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
// lo <= c <= hi, compared as signed bytes: every byte above 127 falls outside.
__m128i within(__m128i c, char lo, char hi) {
  return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(lo - 1))),
                       _mm_cmplt_epi8(c, _mm_set1_epi8(static_cast<char>(hi + 1))));
}

// What the chunks of a line hold, gathered as vectors and turned into
// presence flags once, at the line's end.
struct Seen {
  __m128i hyphen = _mm_setzero_si128(), markup = _mm_setzero_si128(), gt = _mm_setzero_si128();
  __m128i odd = _mm_setzero_si128(), nonblank = _mm_setzero_si128();

  unsigned flags() const {
    unsigned f = 0;
    if (bytemask(hyphen) != 0) f |= LineBits::HAS_HYPHEN;
    if (bytemask(markup) != 0) f |= LineBits::HAS_MARKUP;
    if (bytemask(gt) != 0) f |= LineBits::HAS_GT;
    if (bytemask(odd) != 0) f |= LineBits::HAS_ODD;
    if (bytemask(nonblank) != 0) f |= LineBits::HAS_NONBLANK;
    return f;
  }
};

// The places of each set among the sixteen bytes at p, bit k for byte k.
void classify_chunk(const unsigned char *p, unsigned set[LineBits::kSetCount], Seen &seen) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));

  // Setting bit 5 folds A-Z onto a-z and moves no other byte into a-z.
  const __m128i letter = within(_mm_or_si128(c, _mm_set1_epi8(0x20)), 'a', 'z');
  set[LineBits::ALNUM] = bytemask(any_of(letter, within(c, '0', '9')));
  // The accented letters above 127 are few: the table tells them.
  for (unsigned high = bytemask(c); high != 0; high &= high - 1) {
    const int k = std::countr_zero(high);
    if (kAlnumTable[p[k]] != 0) set[LineBits::ALNUM] |= 1u << k;
  }

  const __m128i stops = any_of(any_of(same(c, '.'), same(c, ',')), any_of(same(c, ';'), same(c, ':')));
  set[LineBits::MARK] = bytemask(any_of(any_of(stops, same(c, '_')), any_of(same(c, '?'), same(c, '!'))));

  const __m128i quotes = any_of(any_of(same(c, '"'), same(c, '\'')), same(c, '`'));
  const __m128i round_square = any_of(any_of(same(c, '('), same(c, ')')), any_of(same(c, '['), same(c, ']')));
  set[LineBits::TALLIED] = bytemask(any_of(any_of(quotes, round_square), any_of(same(c, '{'), same(c, '}'))));

  const __m128i hyphen = same(c, '-'), asterisk = same(c, '*');
  const __m128i control_or_high = _mm_cmplt_epi8(c, _mm_set1_epi8(32));  // bytes above 127 are negative
  const __m128i blank = any_of(any_of(any_of(same(c, ' '), hyphen), any_of(same(c, '.'), asterisk)),
                               any_of(same(c, '\r'), same(c, '\n')));
  seen.hyphen = any_of(seen.hyphen, hyphen);
  seen.markup = any_of(seen.markup, any_of(same(c, '<'), same(c, '&')));
  seen.gt = any_of(seen.gt, same(c, '>'));
  seen.odd = any_of(seen.odd, any_of(any_of(control_or_high, same(c, 127)), any_of(same(c, '~'), asterisk)));
  seen.nonblank = any_of(seen.nonblank, _mm_andnot_si128(blank, _mm_set1_epi8(-1)));
}

#else

struct Seen {
  unsigned presence = 0;
  unsigned flags() const { return presence; }
};

// The same, one byte at a time, for machines without SSE2.
void classify_chunk(const unsigned char *p, unsigned set[LineBits::kSetCount], Seen &seen) {
  static constexpr CharSet kMark(".?!,;:_");
  static constexpr CharSet kTallied("\"'`{}()[]");
  static constexpr CharSet kBlank(" -.*\r\n");
  for (int s = 0; s < LineBits::kSetCount; s++) set[s] = 0;
  for (int k = 0; k < kChunk; k++) {
    const char c = static_cast<char>(p[k]);
    if (kAlnumTable[p[k]] != 0) set[LineBits::ALNUM] |= 1u << k;
    if (kMark.has(c)) set[LineBits::MARK] |= 1u << k;
    if (kTallied.has(c)) set[LineBits::TALLIED] |= 1u << k;
    if (c == '-') seen.presence |= LineBits::HAS_HYPHEN;
    if (c == '<' || c == '&') seen.presence |= LineBits::HAS_MARKUP;
    if (c == '>') seen.presence |= LineBits::HAS_GT;
    if (p[k] < 32 || p[k] > 126 || c == '~' || c == '*') seen.presence |= LineBits::HAS_ODD;
    if (!kBlank.has(c)) seen.presence |= LineBits::HAS_NONBLANK;
  }
}

#endif

}  // namespace

void LineBits::classify(const char *line, int len) {
  len_ = len;
  last_word_ = len > 0 ? static_cast<unsigned>(len - 1) / 64 : 0;
  const auto *p = reinterpret_cast<const unsigned char *>(line);
  Seen seen;
  unsigned set[kSetCount];
  if (len == 0)
    for (int s = 0; s < kSetCount; s++) bits_[s][0] = 0;
  for (int at = 0; at < len; at += kChunk) {
    const unsigned char *chunk = p + at;
    unsigned char tail[kChunk];
    if (len - at < kChunk) {
      // A copy, so that nothing past the line is read.
      memset(tail, ' ', sizeof tail);
      memcpy(tail, chunk, static_cast<size_t>(len - at));
      chunk = tail;
    }
    classify_chunk(chunk, set, seen);
    // A chunk starts at a multiple of sixteen, so it never straddles two words.
    const int shift = at % 64;
    for (int s = 0; s < kSetCount; s++) {
      const uint64_t bits = uint64_t{set[s]} << shift;
      bits_[s][at / 64] = shift == 0 ? bits : bits_[s][at / 64] | bits;
    }
  }
  presence_ = seen.flags();
}

}  // namespace scrutext

#include "input/linebits.h"

#include <cstring>

#include "input/charclass.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
#include <immintrin.h>
#define SCRUTEXT_AVX2_PATH 1
#endif

namespace scrutext {

namespace {

using SetWords = uint64_t[LineBits::kMaxLen / 64];

constexpr CharSet kMark(".?!,;:_");
constexpr CharSet kTallied("\"'`{}()[]");
constexpr CharSet kBlank(" -.*\r\n");

// The presence flags that one byte gives its line.
constexpr unsigned presence_of(unsigned char c) {
  unsigned f = 0;
  if (c == '-') f |= LineBits::HAS_HYPHEN;
  if (c == '<' || c == '&') f |= LineBits::HAS_MARKUP;
  if (c == '>') f |= LineBits::HAS_GT;
  if (c < 32 || c > 126 || c == '~' || c == '*') f |= LineBits::HAS_ODD;
  if (!kBlank.has(static_cast<char>(c))) f |= LineBits::HAS_NONBLANK;
  return f;
}

// ---- Byte by byte, for every machine ----

// A byte's class for the plain path: MARK in bit 0, TALLIED in bit 1, its
// presence flags above them. ALNUM comes from kAlnumTable.
struct PlainClass {
  unsigned char of[256] = {};
};

constexpr PlainClass make_plain_class() {
  PlainClass t;
  for (unsigned c = 0; c < 256; c++) {
    const auto b = static_cast<unsigned char>(c);
    const unsigned mark = kMark.has(static_cast<char>(b)) ? 1 : 0;
    const unsigned tallied = kTallied.has(static_cast<char>(b)) ? 2 : 0;
    t.of[c] = static_cast<unsigned char>(mark | tallied | presence_of(b) << 2);
  }
  return t;
}

constexpr PlainClass kPlain = make_plain_class();

#if defined(SCRUTEXT_AVX2_PATH)
constexpr unsigned presence_in(unsigned char c) { return static_cast<unsigned>(kPlain.of[c]) >> 2; }
#endif

// Each path classifies the len bytes at p into the words of bits and the
// presence flags.
using Classifier = void (*)(const unsigned char *p, int len, SetWords *bits, unsigned *presence);

__attribute__((noinline)) void classify_plain(const unsigned char *p, int len, SetWords *bits, unsigned *presence) {
  unsigned seen = 0;
  int at = 0;
  do {  // once at least, so that an empty line clears word 0
    const int n = len - at < 64 ? len - at : 64;
    uint64_t alnum = 0, mark = 0, tallied = 0;
    for (int k = 0; k < n; k++) {
      const unsigned cls = kPlain.of[p[at + k]];
      seen |= cls;
      alnum |= uint64_t{kAlnumTable[p[at + k]]} << k;
      mark |= uint64_t{cls & 1} << k;
      tallied |= uint64_t{cls >> 1 & 1} << k;
    }
    bits[LineBits::ALNUM][at / 64] = alnum;
    bits[LineBits::MARK][at / 64] = mark;
    bits[LineBits::TALLIED][at / 64] = tallied;
    at += 64;
  } while (at < len);
  *presence = seen >> 2;
}

// ---- Sixteen bytes a step, with the SSE2 that every x86-64 has ----

#if defined(__SSE2__)

// The line is taken sixteen bytes at a time; its last chunk is padded with
// spaces, which belong to no set and are blank, so the padding changes
// nothing.
constexpr int kChunk = 16;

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

void classify_sse2(const unsigned char *p, int len, SetWords *bits, unsigned *presence) {
  Seen seen;
  unsigned set[LineBits::kSetCount];
  if (len == 0)
    for (int s = 0; s < LineBits::kSetCount; s++) bits[s][0] = 0;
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
    for (int s = 0; s < LineBits::kSetCount; s++) {
      const uint64_t b = uint64_t{set[s]} << shift;
      bits[s][at / 64] = shift == 0 ? b : bits[s][at / 64] | b;
    }
  }
  *presence = seen.flags();
}

#endif

// ---- Thirty-two bytes a step, with AVX2, where the machine has it ----
//
// Each byte is split into its two nibbles, and sixteen-byte tables looked
// up by nibble (vpshufb, thirty-two look-ups at once) tell whether it is
// in a set: four instructions a set, whatever its members. The presence
// flags come from the few bytes of one more such set.

// Sixteen bytes, one for each value of a nibble, twice over: a look-up
// takes the two halves of a vector apart.
struct NibbleTable {
  alignas(32) unsigned char at[32] = {};
};

// A set of bytes below 128 as a table over the low nibble l, whose bit h
// tells whether the byte 16h + l is in the set. A look-up by a byte above
// 127 gives 0 (the instruction's rule), so the low nibble needs no
// masking, and those bytes fall in no set.
constexpr NibbleTable rows_where(bool (*in)(unsigned c)) {
  NibbleTable t;
  for (unsigned c = 0; c < 128; c++)
    if (in(c)) t.at[c & 15] = static_cast<unsigned char>(t.at[c & 15] | 1u << (c >> 4));
  for (int k = 0; k < 16; k++) t.at[k + 16] = t.at[k];
  return t;
}

// The bit of each high nibble in those tables (any bit will do above 127).
constexpr NibbleTable kHighBit = {{1, 2, 4, 8, 16, 32, 64, 128, 1, 1, 1, 1, 1, 1, 1, 1,
                                   1, 2, 4, 8, 16, 32, 64, 128, 1, 1, 1, 1, 1, 1, 1, 1}};

constexpr bool is_ascii_alnum(unsigned c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool is_mark(unsigned c) { return kMark.has(static_cast<char>(c)); }
constexpr bool is_tallied(unsigned c) { return kTallied.has(static_cast<char>(c)); }
// The bytes below 128 that give a flag beside HAS_NONBLANK: - < & > ~ * and
// the control bytes. They are few in most lines.
constexpr bool is_flagged(unsigned c) {
  return (presence_of(static_cast<unsigned char>(c)) & ~LineBits::HAS_NONBLANK) != 0;
}

// The sets in the order of LineBits::Set, then the flagged bytes.
constexpr int kFlagged = LineBits::kSetCount;
constexpr NibbleTable kRows[kFlagged + 1] = {rows_where(is_ascii_alnum), rows_where(is_mark), rows_where(is_tallied),
                                             rows_where(is_flagged)};

// Checks, as the program is compiled, that the look-ups find exactly the
// set's bytes (the accented letters are looked up apart).
constexpr bool rows_hold(const NibbleTable &rows, bool (*in)(unsigned c)) {
  for (unsigned c = 0; c < 256; c++) {
    const unsigned bit = kHighBit.at[c >> 4];
    const unsigned row = c < 128 ? rows.at[c & 15] : 0;
    if (((row & bit) == bit) != (c < 128 && in(c))) return false;
  }
  return true;
}
static_assert(rows_hold(kRows[LineBits::ALNUM], is_ascii_alnum));
static_assert(rows_hold(kRows[LineBits::MARK], is_mark));
static_assert(rows_hold(kRows[LineBits::TALLIED], is_tallied));
static_assert(rows_hold(kRows[kFlagged], is_flagged));

#if defined(SCRUTEXT_AVX2_PATH)

#define SCRUTEXT_AVX2 __attribute__((target("avx2")))

SCRUTEXT_AVX2 __m256i vec(const NibbleTable &t) { return _mm256_load_si256(reinterpret_cast<const __m256i *>(t.at)); }
SCRUTEXT_AVX2 uint32_t bytemask(__m256i v) { return static_cast<uint32_t>(_mm256_movemask_epi8(v)); }

// The places, bit k for byte k, of each set and of the flagged bytes among
// thirty-two bytes (the accented letters apart), and of the bytes above 127.
struct Step {
  uint32_t set[kFlagged + 1];
  uint32_t above127;
};

// The tables, and what the steps of a line have met so far.
struct Wide {
  __m256i high_bit, rows[kFlagged + 1];
  uint32_t alnum = 0, above127 = 0;  // any places of those
  unsigned flags = 0;                // those of the flagged bytes
};

SCRUTEXT_AVX2 Wide wide_start() {
  Wide w;
  w.high_bit = vec(kHighBit);
  for (int s = 0; s <= kFlagged; s++) w.rows[s] = vec(kRows[s]);
  return w;
}

SCRUTEXT_AVX2 inline Step wide_step(__m256i c, const Wide &w) {
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(c, 4), _mm256_set1_epi8(0x0f));
  const __m256i bit = _mm256_shuffle_epi8(w.high_bit, high);
  Step st;
  for (int s = 0; s <= kFlagged; s++) {
    const __m256i row = _mm256_shuffle_epi8(w.rows[s], c);
    st.set[s] = bytemask(_mm256_cmpeq_epi8(_mm256_and_si256(row, bit), bit));
  }
  st.above127 = bytemask(c);
  return st;
}

// The flags of the flagged bytes at places, byte k standing at lanes[k].
inline unsigned flags_of_places(uint32_t places, const unsigned char *lanes) {
  unsigned f = 0;
  for (; places != 0; places &= places - 1) f |= presence_in(lanes[std::countr_zero(places)]);
  return f;
}

// Notes what a step met, its byte k standing at lanes[k].
SCRUTEXT_AVX2 inline void note(Wide &w, const Step &st, const unsigned char *lanes) {
  w.alnum |= st.set[LineBits::ALNUM];
  w.above127 |= st.above127;
  if (st.set[kFlagged] != 0) w.flags |= flags_of_places(st.set[kFlagged], lanes);
}

SCRUTEXT_AVX2 inline Step step_at(const unsigned char *q, Wide &w) {
  const Step st = wide_step(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q)), w);
  note(w, st, q);
  return st;
}

// Adds to ALNUM the accented letters of a line: the table tells them. Only
// a line that holds a byte above 127 comes here.
SCRUTEXT_AVX2 __attribute__((noinline)) void add_accented(const unsigned char *p, int len, SetWords *bits) {
  const auto end = static_cast<unsigned>(len);
  if (end < 16) {
    for (unsigned k = 0; k < end; k++)
      if (p[k] > 127 && kAlnumTable[p[k]] != 0) bits[LineBits::ALNUM][0] |= uint64_t{1} << k;
    return;
  }
  for (unsigned at = 0; at < end; at += 16) {
    const unsigned from = at + 16 <= end ? at : end - 16;  // the last sixteen end at the line's end
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + from));
    for (auto high = static_cast<unsigned>(_mm_movemask_epi8(c)); high != 0; high &= high - 1) {
      const unsigned k = from + static_cast<unsigned>(std::countr_zero(high));
      if (kAlnumTable[p[k]] != 0) bits[LineBits::ALNUM][k / 64] |= uint64_t{1} << (k % 64);
    }
  }
}

// A byte above 127 is odd and not blank, and so is a letter or digit. A
// line with neither may be blank: its bytes are looked at one by one.
SCRUTEXT_AVX2 inline void wide_end(const unsigned char *p, int len, SetWords *bits, unsigned *presence, const Wide &w) {
  unsigned f = w.flags;
  if (w.above127 != 0) {
    add_accented(p, len, bits);
    f |= LineBits::HAS_ODD | LineBits::HAS_NONBLANK;
  } else if (w.alnum != 0) {
    f |= LineBits::HAS_NONBLANK;
  } else {
    for (int k = 0; k < len; k++) f |= presence_in(p[k]);
  }
  *presence = f;
}

// The two pieces of a short line: its first piece bytes in the vector's
// first piece lanes, and its last piece bytes in the next ones
// (piece <= len < 2 * piece, so that they overlap); the lanes after them
// are not looked at.
SCRUTEXT_AVX2 __m256i two_pieces(const unsigned char *p, int len, int piece) {
  const unsigned char *last = p + len - piece;
  if (piece == 16)
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i *>(last)), 1);
  if (piece == 8)
    return _mm256_zextsi128_si256(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)),
                                                     _mm_loadl_epi64(reinterpret_cast<const __m128i *>(last))));
  int32_t a, b;
  memcpy(&a, p, 4);
  memcpy(&b, last, 4);
  return _mm256_zextsi128_si256(_mm_unpacklo_epi32(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)));
}

// A line of 4 to 31 bytes, read as two overlapping pieces that start and
// end it.
SCRUTEXT_AVX2 __attribute__((noinline)) void classify_avx2_short(const unsigned char *p, int len, SetWords *bits,
                                                                unsigned *presence) {
  const int piece = len >= 16 ? 16 : len >= 8 ? 8 : 4;
  const uint32_t lanes = (1u << piece) - 1;  // those of one piece
  Wide w = wide_start();
  const Step st = wide_step(two_pieces(p, len, piece), w);
  Step first = st, last = st;
  for (int s = 0; s <= kFlagged; s++) {
    first.set[s] &= lanes;
    last.set[s] = last.set[s] >> piece & lanes;
  }
  note(w, first, p);
  note(w, last, p + len - piece);
  for (int s = 0; s < LineBits::kSetCount; s++) bits[s][0] = first.set[s] | uint64_t{last.set[s]} << (len - piece);
  wide_end(p, len, bits, presence, w);
}

// A line of 32 bytes or more.
SCRUTEXT_AVX2 __attribute__((noinline)) void classify_avx2_long(const unsigned char *p, int len, SetWords *bits,
                                                               unsigned *presence) {
  Wide w = wide_start();
  // The word that the line ends in comes first, so that the compiler keeps
  // the tables in registers from there through the loop over whole words.
  const int at = len & ~63, rest = len & 63;  // the whole words' places, and those after them
  if (rest > 32) {
    const Step a = step_at(p + at, w);
    const Step b = step_at(p + len - 32, w);
    for (int s = 0; s < LineBits::kSetCount; s++)
      bits[s][at / 64] = a.set[s] | uint64_t{b.set[s] >> (64 - rest)} << 32;
  } else if (rest > 0) {
    const Step a = step_at(p + len - 32, w);
    for (int s = 0; s < LineBits::kSetCount; s++) bits[s][at / 64] = a.set[s] >> (32 - rest);
  }
  for (int word = 0; word < at / 64; word++) {
    const Step a = step_at(p + 64 * word, w);
    const Step b = step_at(p + 64 * word + 32, w);
    for (int s = 0; s < LineBits::kSetCount; s++) bits[s][word] = a.set[s] | uint64_t{b.set[s]} << 32;
  }
  wide_end(p, len, bits, presence, w);
}

// Every load lies inside the line: a line of 32 bytes or more ends with a
// step that ends at its end, overlapping the step before, and a line of 16
// to 31 bytes as two overlapping halves, a shorter one of 4 or more bytes as
// two overlapping pieces of 8 or 4. The bytes read twice give the same
// bits twice; the flags do not mind them. Lines under 4 bytes go byte by
// byte.
void classify_avx2(const unsigned char *p, int len, SetWords *bits, unsigned *presence) {
  if (len >= 32) return classify_avx2_long(p, len, bits, presence);
  if (len >= 4) return classify_avx2_short(p, len, bits, presence);
  classify_plain(p, len, bits, presence);
}

#endif

// The paths in the order of LineBits::Path; one that the machine lacks is
// never chosen, and stands for the plain one.
constexpr Classifier kPaths[] = {
    classify_plain,
#if defined(__SSE2__)
    classify_sse2,
#else
    classify_plain,
#endif
#if defined(SCRUTEXT_AVX2_PATH)
    classify_avx2,
#else
    classify_plain,
#endif
};

}  // namespace

LineBits::Path LineBits::widest_path() {
#if defined(SCRUTEXT_AVX2_PATH)
  __builtin_cpu_init();  // it may run before the library's own start-up code
  if (__builtin_cpu_supports("avx2")) return AVX2;
#endif
#if defined(__SSE2__)
  return SSE2;
#else
  return PLAIN;
#endif
}

const LineBits::Path LineBits::kWidest = LineBits::widest_path();

bool LineBits::runs_here(Path path) {
  switch (path) {
    case PLAIN: return true;
    case SSE2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case AVX2: return kWidest == AVX2;
  }
  return false;
}

void LineBits::classify(const char *line, int len) { classify_by(kWidest, line, len); }

void LineBits::classify_by(Path path, const char *line, int len) {
  len_ = len;
  last_word_ = len > 0 ? static_cast<unsigned>(len - 1) / 64 : 0;
  if (len == 0) {  // a paragraph's end: common, and quickly told
    for (int s = 0; s < kSetCount; s++) bits_[s][0] = 0;
    presence_ = 0;
    return;
  }
  kPaths[path](reinterpret_cast<const unsigned char *>(line), len, bits_, &presence_);
}

}  // namespace scrutext

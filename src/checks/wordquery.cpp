#include "checks/wordquery.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/report.h"
#include "checks/wordscan.h"
#include "checks/wordtables.h"
#include "input/bitcast.h"
#include "input/charclass.h"

namespace scrutext {

namespace {

// The texts of a he/be confusion, each with the place in it of the " be "
// or " he " that every one of them holds.
const struct {
  const char *text;
  int core;
} kHeBe[] = {{" to he ", 3}, {"\" be ", 1}, {"\", be ", 2}, {" is be ", 3},
             {" be is ", 0}, {" was be ", 4}, {" be was ", 0}};

// " be " or " he " at p, compared as one number of four bytes.
bool is_he_be_core(const char *p) {
  static constexpr uint32_t kBe = bit_cast<uint32_t>(std::array<char, 4>{' ', 'b', 'e', ' '});
  static constexpr uint32_t kHe = bit_cast<uint32_t>(std::array<char, 4>{' ', 'h', 'e', ' '});
  uint32_t four;
  memcpy(&four, p, 4);
  return four == kBe || four == kHe;
}

// A he/be text around the " be " or " he " at p.
[[gnu::noinline]] bool he_be_text_at(const char *line, int len, int p) {
  for (const auto &t : kHeBe) {
    const int start = p - t.core;
    const int n = static_cast<int>(strlen(t.text));
    if (start >= 0 && start + n <= len && memcmp(line + start, t.text, static_cast<size_t>(n)) == 0) return true;
  }
  return false;
}

// Every he/be text holds a " be " or " he ", whose "be" or "he" is a run
// of two letters: the line's bits give those runs at once, and the texts
// are compared in place around each " be " or " he " among them.
bool has_he_be(const LineBits &b, const char *line, int len) {
  const unsigned last = b.last_word();
  uint64_t before = 0;  // the place before the word's first is in a run
  for (unsigned w = 0; w <= last; w++) {
    const uint64_t a = b.word(LineBits::ALNUM, w);
    const uint64_t next = w < last ? b.word(LineBits::ALNUM, w + 1) : 0;
    const uint64_t starts = a & ~((a << 1) | before);
    const uint64_t second = (a >> 1) | (next << 63), third = (a >> 2) | (next << 62);
    before = a >> 63;
    for (uint64_t two = starts & second & ~third; two != 0; two &= two - 1) {
      const int p = static_cast<int>(64 * w) + std::countr_zero(two) - 1;
      if (p >= 0 && is_he_be_core(line + p) && he_be_text_at(line, len, p)) return true;
    }
  }
  return false;
}

bool has_angled_from(const Run &r) {
  return r.bits.has(LineBits::HAS_GT) && strstr(r.aline, ">From") != nullptr;
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// Lowers tw up to the first capital that follows a lower-case letter and
// is not the D of McDonald or MacDonald or a capital after an apostrophe;
// that capital is queried, and it and the rest keep their case. True when
// there is such a capital.
bool capitals_in_word(char *tw, size_t len) {
  bool alower = false;
  for (size_t i = 0; i < len; i++) {
    if (is_lower(tw[i])) alower = true;
    if (alower && is_upper(tw[i])) {
      bool accepted = (i == 2 && strncmp(tw, "mc", 2) == 0) || (i == 3 && strncmp(tw, "mac", 3) == 0) ||
                      (i > 0 && tw[i - 1] == '\'');
      if (!accepted) return true;
    }
    if (is_upper(tw[i])) tw[i] = static_cast<char>(tw[i] + 32);
  }
  return false;
}

// Whether the word of len characters holds one of the letter patterns of
// a scanning error inside it: "tbe" or "ii" anywhere, "gbt", "pbt", "tbs"
// or "mrn" in a word of more than three letters, "ahle" in one of more
// than four. One walk finds them all, from their middle letters.
bool holds_confused_pattern(const char *w, size_t len) {
  for (size_t i = 0; i + 1 < len; i++) {
    const char before = i > 0 ? w[i - 1] : '\0', after = w[i + 1];
    switch (w[i]) {
      case 'i':
        if (after == 'i') return true;
        break;
      case 'b':
        if (before == 't' && (after == 'e' || (len > 3 && after == 's'))) return true;
        if (len > 3 && (before == 'g' || before == 'p') && after == 't') return true;
        break;
      case 'r':
        if (len > 3 && before == 'm' && after == 'n') return true;
        break;
      case 'h':
        if (len > 4 && before == 'a' && after == 'l' && i + 2 < len && w[i + 2] == 'e') return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// Letter patterns of typing and scanning errors: b for h, rn for m and the like.
bool looks_confused(const char *w, size_t len) {
  static constexpr CharSet kBeforeB("cstw");
  static constexpr CharSet kBeforeFinalB("cgpst");
  if (len > 1 && w[1] == 'b' && kBeforeB.has(w[0])) return true;
  if (strncmp(w, "hl", 2) == 0 || strncmp(w, "hr", 2) == 0 || strncmp(w, "tl", 2) == 0 ||
      strncmp(w, "tn", 2) == 0 || strncmp(w, "rn", 2) == 0)
    return true;
  if (holds_confused_pattern(w, len)) return true;
  return len > 1 && w[len - 1] == 'b' && kBeforeFinalB.has(w[len - 2]);
}

// What a character of a word counts as: a vowel, a consonant, or, for y
// and the digits, both.
constexpr unsigned kVowel = 1, kConsonant = 2;
constexpr std::array<unsigned char, 256> make_letter_kinds() {
  std::array<unsigned char, 256> kind{};
  for (size_t c = 1; c < kind.size(); c++) kind[c] = kConsonant;
  for (char v : {'a', 'e', 'i', 'o', 'u'}) kind[static_cast<unsigned char>(v)] = kVowel;
  kind['y'] = kVowel | kConsonant;
  for (size_t d = '0'; d <= '9'; d++) kind[d] = kVowel | kConsonant;
  return kind;
}

// A word without vowels, or without consonants. The kinds of its letters
// are gathered without a branch for each.
bool lacks_vowel_or_consonant(const char *w) {
  static constexpr std::array<unsigned char, 256> kKind = make_letter_kinds();
  unsigned seen = 0;
  for (; *w != '\0'; w++) seen |= kKind[static_cast<unsigned char>(*w)];
  return seen != (kVowel | kConsonant);
}

bool only_roman_letters(const char *w) {
  static constexpr CharSet kRoman("ivxlcm");
  for (; *w != '\0'; w++)
    if (!kRoman.has(*w)) return false;
  return true;
}

// tw is the word as capitals_in_word left it, inword as the line has it.
bool is_typo(const char *tw, const char *inword, size_t len) {
  bool istypo = looks_confused(tw, len);
  if (!istypo && len > 1 && lacks_vowel_or_consonant(tw)) istypo = true;
  if (istypo && is_ok_word(tw)) istypo = false;
  if (istypo && only_roman_letters(tw)) istypo = false;
  if (!istypo && is_typo_word(tw)) istypo = true;
  if (!istypo && len == 1 && (inword[0] == 's' || inword[0] == 'l')) istypo = true;
  return istypo;
}

// Copies a word of len characters and ends it with a NUL. Most words are
// short: sixteen bytes are copied at once, with no call (both sides have
// room for them: the line reads ahead, the word buffers hold the longest).
void copy_word(char *dst, const char *src, size_t len) {
  static_assert(kLineReadAhead >= 16 && kWordMax + 1 >= 16);
  if (len < 16)
    memcpy(dst, src, 16);
  else
    memcpy(dst, src, len);
  dst[len] = '\0';
}

// A query about the word the state holds, which stands in aline.
Query word_query(const Run &r, const WordState &st, int msg) {
  return {.msg = msg, .echo = r.aline, .line = r.linecnt, .word = st.inword, .word_at = st.word_at};
}

// Reports a queried word once per file, counting the repeats it holds back.
void query_word(Run &r, WordState &st) {
  const char *tw = st.testword;
  const bool remembered = strlen(tw) < kQwordLen && !r.opt.verbose;
  bool isdup = false;
  if (remembered) {
    for (int k = 0; k < st.qword_index; k++) {
      if (st.qword[k][0] == tw[0] && strcmp(st.qword[k], tw) == 0) {  // most differ at once
        isdup = true;
        st.dupcnt[k]++;
      }
    }
  }
  if (isdup) return;
  if (st.qword_index < kQwordCount && strlen(tw) < kQwordLen) {
    if (r.utf8) own_form(r, st.word_at, tw, st.qword_raw[st.qword_index], kQwordLen * 4);
    strcpy(st.qword[st.qword_index++], tw);
  }
  report(r, {.msg = MSG_QUERY_WORD, .echo = r.aline, .line = r.linecnt, .word = st.inword, .remembered = remembered,
             .word_at = st.word_at});
}

// What the checks find in a word of len characters, inword (with room
// for sixteen bytes); testword receives the word as the typo checks read it.
struct WordFindings {
  bool digit = false, capital = false, typo = false, standalone = false;
  bool quiet() const { return !(digit || capital || typo || standalone); }
};

WordFindings judge_word(const char *inword, char *testword, size_t len, bool t, bool x) {
  WordFindings f;
  f.digit = mixdigit(inword) != 0;
  if (t) {
    copy_word(testword, inword, len);
    f.capital = capitals_in_word(testword, len);
    f.typo = is_typo(testword, inword, len);
  }
  f.standalone = x && len == 1 && (inword[0] == '0' || inword[0] == '1');
  return f;
}

// The checks of the word in inword, of len characters, with their queries.
bool check_word(Run &r, WordState &st, size_t len) {
  const WordFindings f = judge_word(st.inword, st.testword, len, r.opt.typos, r.opt.extras);
  if (f.digit) report(r, word_query(r, st, MSG_DIGIT_IN_WORD));
  if (f.capital) report(r, word_query(r, st, MSG_UPPER_IN_WORD));
  if (f.typo) query_word(r, st);  // a repeat is not reported, but it is counted
  if (f.standalone) report(r, word_query(r, st, MSG_STANDALONE));
  return f.quiet();
}

// The queries of the line as a whole, which come before those of its words.
void line_queries(Run &r, bool he_be) {
  if (he_be) report_line(r, MSG_HE_BE);
  if (has_angled_from(r)) report_line(r, MSG_ANGLED_FROM);
}

// The checks of a word that was not found quiet, the line's own queries
// coming first. Kept out of the walk, which it would crowd.
[[gnu::noinline]] void check_unquiet(Run &r, WordState &st, const char *word, size_t len, bool *line_queried) {
  if (!*line_queried) line_queries(r, has_he_be(r.bits, r.aline, r.alen));
  *line_queried = true;
  st.word_at = word - r.aline;
  copy_word(st.inword, word, len);
  if (check_word(r, st, len)) st.quiet->add(st.inword, len);
}

// Whether the word is "be" or "he", told without a branch: a line's words
// are of every length, and a test of the length alone would be guessed
// wrong again and again. The two bytes are there to read: a word of one
// letter has the line's NUL or another byte after it.
bool may_start_he_be(const char *word, size_t len) {
  static constexpr uint16_t kBe = bit_cast<uint16_t>(std::array<char, 2>{'b', 'e'});
  static constexpr uint16_t kHe = bit_cast<uint16_t>(std::array<char, 2>{'h', 'e'});
  uint16_t two;
  memcpy(&two, word, 2);
  return (len == 2) & ((two == kBe) | (two == kHe));
}

// The word "be" or "he" begins a he/be text, all of which stand around a
// " be " or " he ".
bool starts_he_be(const char *line, int len, const char *word) {
  const int p = static_cast<int>(word - line) - 1;
  return p >= 0 && is_he_be_core(line + p) && he_be_text_at(line, len, p);
}

}  // namespace

void word_checks(Run &r, WordState &st) {
  QuietWords &quiet = *st.quiet;
  static_assert(kLineReadAhead >= static_cast<int>(QuietWords::kReadAhead));
  if (r.alen == 0) return;  // an empty line holds no word and no text to query
  quiet.use_with(r.opt.typos ? 1 : 0, r.opt.extras ? 1 : 0);
  // Without T a word draws a query only when it holds a digit, so a line
  // without digits needs no walk over its words.
  if (!r.opt.typos && !holds_digit(r.aline, r.alen)) {
    line_queries(r, has_he_be(r.bits, r.aline, r.alen));
    return;
  }
  // Helpers reading ahead may have walked the line already.
  if ((r.word_hint & kWordsQuiet) != 0) {
    line_queries(r, (r.word_hint & kWordsHeBe) != 0);
    return;
  }
  // The words are taken as getaword would cut them; one that was quiet
  // before is not even copied. The walk also meets every " be " and " he "
  // of the line, so the line's own queries wait for it: they are made after
  // the last word, or, searching the whole line for he/be texts, just before
  // the first word that is checked.
  bool line_queried = false, he_be = false;
  WordWalk words(r.bits, r.aline);
  const char *word = nullptr;
  size_t len = 0;
  while (words.next(&word, &len)) {
    if (may_start_he_be(word, len)) [[unlikely]]
      he_be = he_be || starts_he_be(r.aline, r.alen, word);
    if (!quiet.contains(word, len)) [[unlikely]]
      check_unquiet(r, st, word, len, &line_queried);
  }
  if (!line_queried) line_queries(r, he_be);
}

uint8_t word_hint(const LineBits &bits, const char *line, int len, QuietWords &quiet, int t, int x) {
  if (len == 0) return 0;
  quiet.use_with(t, x);
  if (t == 0 && !holds_digit(line, len)) return 0;  // word_checks needs no walk
  bool he_be = false;
  WordWalk words(bits, line);
  const char *word = nullptr;
  size_t wlen = 0;
  while (words.next(&word, &wlen)) {
    if (may_start_he_be(word, wlen)) [[unlikely]]
      he_be = he_be || starts_he_be(line, len, word);
    if (!quiet.contains(word, wlen)) [[unlikely]] {
      char inword[kWordMax + 1], testword[kWordMax + 1];
      copy_word(inword, word, wlen);
      if (!judge_word(inword, testword, wlen, t != 0, x != 0).quiet()) return 0;
      quiet.add(inword, wlen);
    }
  }
  return static_cast<uint8_t>(kWordsQuiet | (he_be ? kWordsHeBe : 0));
}

}  // namespace scrutext

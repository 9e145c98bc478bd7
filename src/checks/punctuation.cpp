#include "checks/punctuation.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/report.h"
#include "input/charclass.h"
#include "input/placewalk.h"

namespace scrutext {

namespace {

void report_column(Run &r, int msg, int64_t column) { report(r, {.msg = msg, .echo = r.aline, .line = r.linecnt, .column = column}); }

// A full stop two places before (from the fourth character on) or two
// places after: part of an abbreviation with stops, or of a spaced ellipsis.
bool stop_nearby(const char *l, int i, int llen) {
  return (i >= 3 && l[i - 2] == '.') || (i + 2 < llen && l[i + 2] == '.');
}

// Each scan below jumps from one mark of interest to the next with the
// line's bits; most characters of a line are letters and spaces that no
// scan needs to look at. The quotes and brackets are among the marks the
// bits tell as one set, so a scan for one of them picks its own out.

// The marks of the 64 places of word w that need a closer look: those
// after a character that is no letter or digit, or before one that is. A
// mark after a letter and before a space or the line's end, the way most
// marks stand, is neither doubled, nor unspaced, nor alone. The first
// place of the line is never judged.
uint64_t marks_to_judge(const LineBits &b, unsigned w) {
  const uint64_t alnum = b.word(LineBits::ALNUM, w);
  const uint64_t after_alnum = alnum << 1 | (w > 0 ? b.word(LineBits::ALNUM, w - 1) >> 63 : 0);
  const uint64_t before_alnum = alnum >> 1 | (w < b.last_word() ? b.word(LineBits::ALNUM, w + 1) << 63 : 0);
  const uint64_t judged = w > 0 ? ~uint64_t{0} : ~uint64_t{1};
  return b.word(LineBits::MARK, w) & (~after_alnum | before_alnum) & judged;
}

// Marks that lack the space after them, and marks standing alone. Since
// the scan meets every mark, it also tells whether two marks of ".?!,;:"
// stand side by side, which only then need the scan of group 3.
bool mark_spacing(Run &r) {
  static constexpr CharSet kNeedNoLetterBefore("?!,;:");
  static constexpr CharSet kDoubleMarks(".?!,;:");
  const char *l = r.aline;
  const int llen = r.alen;
  const LineBits &b = r.bits;
  bool doubled = false;
  if (llen == 0) return doubled;
  for (unsigned w = 0; w <= b.last_word(); w++)
    for (uint64_t marks = marks_to_judge(b, w); marks != 0; marks &= marks - 1) {
      const int i = static_cast<int>(w * 64) + std::countr_zero(marks);
      const char c = l[i];
      if (kDoubleMarks.has(c) && kDoubleMarks.has(l[i - 1])) doubled = true;
      const bool isstop = c == '.';
      const bool missing = isletter(l[i + 1]) && (isletter(l[i - 1]) || kNeedNoLetterBefore.has(c));
      const bool alone = l[i - 1] == ' ' && (l[i + 1] == ' ' || l[i + 1] == '\0');
      if (missing && !(isstop && stop_nearby(l, i, llen))) report_column(r, MSG_MISSING_SPACE, i + 1);
      if (alone && !r.empty_line && !(isstop && stop_nearby(l, i, llen)))
        report_column(r, MSG_SPACED_PUNCT, i + 1);
    }
  return doubled;
}

// What groups 2, 4 and 6 query, each judged from the quote or bracket at
// place q (never the first) and its two neighbours.

// A double quote run into the neighbouring words.
bool is_unspaced_quote(const char *l, int q) {
  static constexpr CharSet kSpaceOrPunct(" -.'`,;:!([{?}])");
  static constexpr CharSet kOpening(" -([{'`");
  const char prev = l[q - 1], next = l[q + 1];
  const bool wedged = !kSpaceOrPunct.has(prev) && next != '\0' && !kSpaceOrPunct.has(next);
  const bool runs_on = !kOpening.has(prev) && isletter(next);
  return l[q] == '"' && (wedged || runs_on);
}

// A quote of the given kind with a space on each side.
bool is_spaced_quote(const char *l, int q, char kind) { return l[q] == kind && l[q - 1] == ' ' && l[q + 1] == ' '; }

// A bracket with a letter on each side; the end of the line is no letter.
bool is_unspaced_bracket(const char *l, int q) {
  static constexpr CharSet kBrackets("{[()]}");
  return kBrackets.has(l[q]) && isletter(l[q - 1]) && isletter(l[q + 1]);
}

// Most lines with quotes or brackets have nothing for groups 2, 4 and 6 to
// query: one walk over them tells, and spares the three scans, which
// report in their own order.
bool quotes_or_brackets_queried(const Run &r) {
  const char *l = r.aline;
  PlaceWalk tallied(r.bits, LineBits::TALLIED, 1);
  for (int q = tallied.next(); q < r.alen; q = tallied.next())
    if (is_unspaced_quote(l, q) || is_spaced_quote(l, q, l[q]) || is_unspaced_bracket(l, q)) return true;
  return false;
}

void quote_spacing(Run &r) {
  PlaceWalk tallied(r.bits, LineBits::TALLIED, 1);
  for (int q = tallied.next(); q < r.alen; q = tallied.next())
    if (is_unspaced_quote(r.aline, q)) report_column(r, MSG_UNSPACED_QUOTES, q + 1);
}

// Two marks in a row; runs of full stops, question or exclamation marks pass.
void double_punctuation(Run &r) {
  static constexpr CharSet kMarks(".?!,;:");
  static constexpr CharSet kRepeatable(".?!");
  const char *l = r.aline;
  PlaceWalk marks(r.bits, LineBits::MARK);
  for (int m = marks.next(); m < r.alen; m = marks.next()) {
    const char a = l[m], b = l[m + 1];
    if (!kMarks.has(a) || !kMarks.has(b)) continue;
    if (a == b && kRepeatable.has(a)) continue;
    if (!r.survey.warn_dotcomma && a == '.' && b == ',') continue;
    report_column(r, MSG_DOUBLE_PUNCT, m + 1);
  }
}

// A quote mark with a space on each side, reported at the column of the
// space before it; the space after one such quote may stand before the next.
void spaced_quotes(Run &r) {
  static const struct { char quote; int msg; } kQuotes[] = {
    {'"', MSG_SPACED_DQUOTE}, {'\'', MSG_SPACED_SQUOTE}, {'`', MSG_SPACED_SQUOTE}};
  for (const auto &kind : kQuotes) {
    PlaceWalk tallied(r.bits, LineBits::TALLIED, 1);
    for (int q = tallied.next(); q < r.alen; q = tallied.next())
      if (is_spaced_quote(r.aline, q, kind.quote)) report_column(r, kind.msg, q);
  }
}

// Quotes at the ends of the line, and a hyphen that ends it.
void line_ends(Run &r) {
  const char *l = r.aline;
  const int llen = r.alen;
  if (llen <= 1) return;
  static constexpr CharSet kQuotes("\"'`");
  if (kQuotes.has(l[llen - 1]) && l[llen - 2] == ' ') report_column(r, MSG_SPACED_QUOTE, llen);
  if (kQuotes.has(l[0]) && l[1] == ' ') report_column(r, MSG_SPACED_QUOTE, 1);
  if (r.opt.extras && l[llen - 1] == '-' && l[llen - 2] != '-') report_mark(r, MSG_HYPHEN_AT_END, llen - 1);
}

void bracket_spacing(Run &r) {
  PlaceWalk tallied(r.bits, LineBits::TALLIED, 1);
  for (int b = tallied.next(); b < r.alen; b = tallied.next())
    if (is_unspaced_bracket(r.aline, b)) report_mark(r, MSG_UNSPACED_BRACKET, b);
}

}  // namespace

void punctuation_checks(Run &r) {
  // Groups 2, 4 and 6 look only at quotes and brackets, which most lines
  // lack: the line's bits tell.
  const bool quotes_or_brackets = r.bits.any(LineBits::TALLIED) && quotes_or_brackets_queried(r);
  const bool doubled = mark_spacing(r);
  if (quotes_or_brackets) quote_spacing(r);
  if (doubled) double_punctuation(r);
  if (quotes_or_brackets) spaced_quotes(r);
  line_ends(r);
  if (quotes_or_brackets) bracket_spacing(r);
}

}  // namespace scrutext

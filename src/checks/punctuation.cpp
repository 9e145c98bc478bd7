#include "checks/punctuation.h"

#include <cstring>

#include "checker/report.h"
#include "input/charclass.h"

namespace scrutext {

namespace {

void report_column(Run &r, int msg, int64_t column) { report(r, {msg, r.aline, r.linecnt, column}); }

// A full stop two places before (from the fourth character on) or two
// places after: part of an abbreviation with stops, or of a spaced ellipsis.
bool stop_nearby(const char *l, int i, int llen) {
  return (i >= 3 && l[i - 2] == '.') || (i + 2 < llen && l[i + 2] == '.');
}

// Each scan below jumps from one mark of interest to the next, with the
// line's bits or the library's search, which test many bytes at a time;
// most characters of a line are letters and spaces that no scan needs to
// look at.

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
  for (int i = b.next(LineBits::MARK, 1); i < llen; i = b.next(LineBits::MARK, i + 1)) {
    const char c = l[i];
    if (kDoubleMarks.has(c) && kDoubleMarks.has(l[i - 1])) doubled = true;
    const bool isstop = c == '.';
    const bool missing = isletter(l[i + 1]) && (isletter(l[i - 1]) || kNeedNoLetterBefore.has(c));
    const bool alone = l[i - 1] == ' ' && (l[i + 1] == ' ' || l[i + 1] == '\0');
    if (missing && !(isstop && stop_nearby(l, i, llen))) report_column(r, MSG_MISSING_SPACE, i + 1);
    if (alone && !r.st.isemptyline && !(isstop && stop_nearby(l, i, llen)))
      report_column(r, MSG_SPACED_PUNCT, i + 1);
  }
  return doubled;
}

// Double quotes run into the neighbouring words.
void quote_spacing(Run &r) {
  static constexpr CharSet kSpaceOrPunct(" -.'`,;:!([{?}])");
  static constexpr CharSet kOpening(" -([{'`");
  const char *l = r.aline;
  if (r.alen == 0) return;
  for (const char *q = strchr(l + 1, '"'); q != nullptr; q = strchr(q + 1, '"')) {
    const char prev = q[-1], next = q[1];
    const bool wedged = !kSpaceOrPunct.has(prev) && next != '\0' && !kSpaceOrPunct.has(next);
    const bool runs_on = !kOpening.has(prev) && isletter(next);
    if (wedged || runs_on) report_column(r, MSG_UNSPACED_QUOTES, q - l + 1);
  }
}

// Two marks in a row; runs of full stops, question or exclamation marks pass.
void double_punctuation(Run &r) {
  constexpr const char *marks = ".?!,;:";
  static constexpr CharSet kMarks(marks);
  static constexpr CharSet kRepeatable(".?!");
  const char *l = r.aline;
  for (const char *m = strpbrk(l, marks); m != nullptr; m = strpbrk(m + 1, marks)) {
    const char a = m[0], b = m[1];
    if (!kMarks.has(b)) continue;
    if (a == b && kRepeatable.has(a)) continue;
    if (!r.st.warn_dotcomma && a == '.' && b == ',') continue;
    report_column(r, MSG_DOUBLE_PUNCT, m - l + 1);
  }
}

// A quote mark with a space on each side, reported at the column of the
// space before it; the space after one such quote may stand before the next.
void spaced_quotes(Run &r) {
  static const struct { char quote; int msg; } kQuotes[] = {
    {'"', MSG_SPACED_DQUOTE}, {'\'', MSG_SPACED_SQUOTE}, {'`', MSG_SPACED_SQUOTE}};
  const char *l = r.aline;
  if (r.alen == 0) return;
  for (const auto &kind : kQuotes)
    for (const char *q = strchr(l + 1, kind.quote); q != nullptr; q = strchr(q + 1, kind.quote))
      if (q[-1] == ' ' && q[1] == ' ') report_column(r, kind.msg, q - l);
}

// Quotes at the ends of the line, and a hyphen that ends it.
void line_ends(Run &r) {
  const char *l = r.aline;
  const int llen = r.alen;
  if (llen <= 1) return;
  static constexpr CharSet kQuotes("\"'`");
  if (kQuotes.has(l[llen - 1]) && l[llen - 2] == ' ') report_column(r, MSG_SPACED_QUOTE, llen);
  if (kQuotes.has(l[0]) && l[1] == ' ') report_column(r, MSG_SPACED_QUOTE, 1);
  if (r.flag(SW_X) && l[llen - 1] == '-' && l[llen - 2] != '-') report_line(r, MSG_HYPHEN_AT_END);
}

// A bracket with a letter on each side; the end of the line is no letter.
void bracket_spacing(Run &r) {
  constexpr const char *brackets = "{[()]}";
  const char *l = r.aline;
  if (r.alen == 0) return;
  for (const char *b = strpbrk(l + 1, brackets); b != nullptr; b = strpbrk(b + 1, brackets))
    if (isletter(b[-1]) && isletter(b[1])) report_line(r, MSG_UNSPACED_BRACKET);
}

}  // namespace

void punctuation_checks(Run &r) {
  // Groups 2, 4 and 6 look only at quotes and brackets, which most lines
  // lack: the line's bits tell.
  const bool quotes_or_brackets = r.bits.any(LineBits::TALLIED);
  const bool doubled = mark_spacing(r);
  if (quotes_or_brackets) quote_spacing(r);
  if (doubled) double_punctuation(r);
  if (quotes_or_brackets) spaced_quotes(r);
  line_ends(r);
  if (quotes_or_brackets) bracket_spacing(r);
}

}  // namespace scrutext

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

// Marks that lack the space after them, and marks standing alone.
void mark_spacing(Run &r) {
  static constexpr CharSet kMarks(".?!,;:_");
  static constexpr CharSet kNeedNoLetterBefore("?!,;:");
  const char *l = r.aline;
  const int llen = r.alen;
  for (int i = 1; i < llen; i++) {
    const char c = l[i];
    if (!kMarks.has(c)) continue;
    const bool isstop = c == '.';
    const bool missing = isletter(l[i + 1]) && (isletter(l[i - 1]) || kNeedNoLetterBefore.has(c));
    const bool alone = l[i - 1] == ' ' && (l[i + 1] == ' ' || l[i + 1] == '\0');
    if (missing && !(isstop && stop_nearby(l, i, llen))) report_column(r, MSG_MISSING_SPACE, i + 1);
    if (alone && !r.st.isemptyline && !(isstop && stop_nearby(l, i, llen)))
      report_column(r, MSG_SPACED_PUNCT, i + 1);
  }
}

// Double quotes run into the neighbouring words.
void quote_spacing(Run &r) {
  static constexpr CharSet kSpaceOrPunct(" -.'`,;:!([{?}])");
  static constexpr CharSet kOpening(" -([{'`");
  const char *l = r.aline;
  for (int i = 1; i < r.alen; i++) {
    if (l[i] != '"') continue;
    const char prev = l[i - 1], next = l[i + 1];
    const bool wedged = !kSpaceOrPunct.has(prev) && next != '\0' && !kSpaceOrPunct.has(next);
    const bool runs_on = !kOpening.has(prev) && isletter(next);
    if (wedged || runs_on) report_column(r, MSG_UNSPACED_QUOTES, i + 1);
  }
}

// Two marks in a row; runs of full stops, question or exclamation marks pass.
void double_punctuation(Run &r) {
  static constexpr CharSet kMarks(".?!,;:");
  static constexpr CharSet kRepeatable(".?!");
  const char *l = r.aline;
  for (int i = 0; i < r.alen; i++) {
    const char a = l[i], b = l[i + 1];
    if (!kMarks.has(a) || !kMarks.has(b)) continue;
    if (a == b && kRepeatable.has(a)) continue;
    if (!r.st.warn_dotcomma && a == '.' && b == ',') continue;
    report_column(r, MSG_DOUBLE_PUNCT, i + 1);
  }
}

// A quote mark with a space on each side; the space closing one find may open the next.
void spaced_quotes(Run &r) {
  static const struct { const char *pattern; int msg; } kSearches[] = {
    {" \" ", MSG_SPACED_DQUOTE}, {" ' ", MSG_SPACED_SQUOTE}, {" ` ", MSG_SPACED_SQUOTE}};
  for (const auto &search : kSearches)
    for (const char *s = strstr(r.aline, search.pattern); s != nullptr; s = strstr(s + 2, search.pattern))
      report_column(r, search.msg, s - r.aline + 1);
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

void bracket_spacing(Run &r) {
  static constexpr CharSet kBrackets("{[()]}");
  const char *l = r.aline;
  for (int i = 1; i < r.alen - 1; i++)
    if (kBrackets.has(l[i]) && isletter(l[i - 1]) && isletter(l[i + 1])) report_line(r, MSG_UNSPACED_BRACKET);
}

}  // namespace

void punctuation_checks(Run &r) {
  mark_spacing(r);
  quote_spacing(r);
  double_punctuation(r);
  spaced_quotes(r);
  line_ends(r);
  bracket_spacing(r);
}

}  // namespace scrutext

/*
 * Finds paragraphs whose quotes or brackets do not balance, and paragraphs that end without
 * punctuation. BalanceState carries the tallies from line to line: balance_scan adds to them, and
 * balance_paraend compares them, stores any mismatch and clears them. A mismatch is held back
 * because the next paragraph may begin with a quote that excuses it; balance_report_stored decides
 * that from the line then current. It must run before balance_parastart, which overwrites the
 * paragraph opening that the queries echo.
 */
#include "checks/balance.h"

#include <cstring>

#include "core/report.h"
#include "checks/lineshape.h"
#include "input/charclass.h"
#include "input/placewalk.h"

namespace scrutext {

namespace {

// A negative msg marks an empty slot. The echo is the paragraph's stored opening, since the
// current line is already a later one.
void report_stored(Run &r, const BalanceState &st, const StoredQuery &sq) {
  if (sq.msg >= 0) report(r, {.msg = sq.msg, .echo = r.utf8 ? st.parastart_raw : st.parastart, .line = sq.line});
}

bool follows_tis(const char *after) {
  return strncmp(after, "tis", 3) == 0 || strncmp(after, "Tis", 3) == 0;
}

// Decides whether the apostrophe or backquote at p opens a quotation,
// closes one, or is neither.
void judge_single_quote(BalanceState &st, const char *line, int p) {
  static constexpr CharSet kMarks(".?!,;:");
  static constexpr CharSet kMarksOrSpace(".?!,;: ");
  const char q = line[p];
  const char next = line[p + 1];
  // At the line's start there is no character before p to read, so this case comes first.
  if (p == 0) {
    if (!follows_tis(line + 1)) st.open_single_quote++;
    return;
  }
  const char prev = line[p - 1];
  if (isletter(prev) && isletter(next)) return;  // inside a word
  if (q == '`' || isletter(next)) {
    if (!follows_tis(line + p + 1)) st.open_single_quote++;
    return;
  }
  // A score of 0 or more closes a quotation. After a full stop and before a space it is 8, then 9
  // or 7. After an s and before a space it is 1 - 3 - 2 = -4, then -3 or -5, so a plural
  // possessive is not counted.
  st.guessquote = 0;
  if (isletter(prev)) {
    st.guessquote += 1;
    if (prev == 's') {
      st.guessquote -= 3;
      if (next == ' ') st.guessquote -= 2;
    }
  } else if (kMarks.has(prev) && (next == '\0' || kMarksOrSpace.has(next))) {
    st.guessquote += 8;
  } else {
    st.guessquote += 1;
  }
  st.guessquote += st.open_single_quote > st.close_single_quote ? 1 : -1;
  if (st.guessquote >= 0) st.close_single_quote++;
}

}  // namespace

void balance_report_stored(Run &r, BalanceState &st) {
  // Most lines follow no paragraph end with a query stored.
  if (st.dquote_err.msg < 0 && st.squote_err.msg < 0 && st.rbrack_err.msg < 0 && st.sbrack_err.msg < 0 &&
      st.cbrack_err.msg < 0) {
    st.squot = 0;
    return;
  }
  const char *first = r.aline;
  while (*first == ' ') first++;
  const bool p = r.opt.strict_quotes;

  // Speech that runs on over paragraphs is left open and opened again in the next, so a leading
  // quote drops the query unless strict_quotes is set.
  if (st.dquote_err.msg >= 0 && !(*first == '"' && !p)) report_stored(r, st, st.dquote_err);
  if (st.squote_err.msg >= 0 && !((*first == '\'' || *first == '`') && !p && st.squot == 0))
    report_stored(r, st, st.squote_err);
  st.squot = 0;
  report_stored(r, st, st.rbrack_err);
  report_stored(r, st, st.sbrack_err);
  report_stored(r, st, st.cbrack_err);
  st.dquote_err = st.squote_err = st.rbrack_err = st.sbrack_err = st.cbrack_err = StoredQuery{};
}

void balance_scan(Run &r, BalanceState &st) {
  const char *line = r.aline;
  // Only the quotes and brackets count; the line's bits lead to them.
  const LineBits &b = r.bits;
  PlaceWalk tallied(b, LineBits::TALLIED);
  for (int q = tallied.next(); q < r.alen; q = tallied.next()) {
    switch (line[q]) {
      case '"': st.quot++; break;
      case '\'': case '`': judge_single_quote(st, line, q); break;
      case '{': st.c_brack++; break;
      case '}': st.c_brack--; break;
      case '(': st.r_brack++; break;
      case ')': st.r_brack--; break;
      case '[': st.s_brack++; break;
      case ']': st.s_brack--; break;
      default: break;
    }
  }
}

void balance_parastart(Run &r, BalanceState &st) {
  // Only the first line with text after a paragraph end gets past this.
  if (!st.isnewpara || r.empty_line) return;
  st.start_para_line = r.linecnt;
  size_t n = r.alen < kParaStartMax ? static_cast<size_t>(r.alen) : kParaStartMax;
  memcpy(st.parastart, r.aline, n);
  st.parastart[n] = '\0';
  if (r.utf8) raw_span(r, 0, static_cast<int64_t>(n), st.parastart_raw, sizeof st.parastart_raw);
  para_lowercase_start(r);
  st.isnewpara = 0;
}

void balance_paraend(Run &r, BalanceState &st) {
  const int64_t line = r.linecnt;
  if (st.quot % 2 != 0) st.dquote_err = {MSG_MISMATCHED_QUOTES, line};
  // With none opened, closing marks are taken for apostrophes and give no query.
  if (r.opt.single_quotes && st.open_single_quote != 0 && st.open_single_quote != st.close_single_quote) {
    st.squote_err = {MSG_MISMATCHED_SQUOTES, line};
    // Two opened and one closed leaves squot at 0, so the next paragraph's quote may excuse it;
    // three opened and one closed does not.
    if (st.open_single_quote != st.close_single_quote + 1) st.squot = 1;
  }
  if (st.r_brack != 0) st.rbrack_err = {MSG_MISMATCHED_ROUND, line};
  if (st.s_brack != 0) st.sbrack_err = {MSG_MISMATCHED_SQUARE, line};
  if (st.c_brack != 0) st.cbrack_err = {MSG_MISMATCHED_CURLY, line};
  st.quot = st.s_brack = st.c_brack = st.r_brack = 0;
  st.open_single_quote = st.close_single_quote = 0;
  st.isnewpara = 1;
}

void paraend_punctuation(Run &r, const BalanceState &st) {
  static constexpr CharSet kClosing("-.',;:!([{?}])\"");
  const char *prev = r.prevline;
  const int len = r.prevlen;
  bool lower = false;
  for (int k = 0; k < len && !lower; k++) lower = prev[k] >= 'a' && prev[k] <= 'z';
  if (!lower || len <= 2 || st.start_para_line >= r.linecnt - 1) return;
  const unsigned char first = static_cast<unsigned char>(prev[0]);
  if (first < 33 || first > 127) return;
  // From the end backwards, the first letter or closing mark decides; digits, spaces and other
  // characters are passed over, so "page 12" is queried for its e.
  for (int k = len - 1; k >= 1; k--) {
    const char c = prev[k];
    if (isletter(c)) {
      report(r, {.msg = MSG_NO_PARA_END_PUNCT, .echo = prev, .line = r.linecnt});
      return;
    }
    if (kClosing.has(c)) return;
  }
}

}  // namespace scrutext

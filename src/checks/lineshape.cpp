#include "checks/lineshape.h"

#include <cstring>

#include "core/lineshape_rule.h"
#include "core/report.h"
#include "input/charclass.h"
#include "input/hyphensearch.h"

namespace scrutext {

namespace {

void broken_emdash(Run &r, LineShapeState &st) {
  if (st.enddash && r.aline[0] == '-') report_mark(r, MSG_BROKEN_EMDASH, 0);
  st.enddash = 0;
  int k = r.alen - 1;
  while (k >= 0 && r.aline[k] == ' ') k--;
  if (k >= 0 && r.aline[k] == '-') st.enddash = 1;
}

// A query naming the character at place k; kept out of the walk below.
[[gnu::noinline]] void report_char(Run &r, int msg, int k, int64_t value = 0) {
  report(r, {.msg = msg, .echo = r.aline, .line = r.linecnt, .num = value, .at = k, .extent = 1});
}

// Each kind is queried at most once per line, at its first occurrence.
void odd_characters(Run &r) {
  if (!r.survey.warn_bin || !r.bits.has(LineBits::HAS_ODD)) return;  // most lines hold none
  bool non_ascii = false, tab = false, tilde = false, asterisk = false;
  const bool want_asterisk = r.opt.extras && !r.empty_line;
  for (int k = 0; k < r.alen; k++) {
    const unsigned char c = static_cast<unsigned char>(r.aline[k]);
    if (c >= 32 && c <= 126 && c != '~' && c != '*') continue;
    if (!non_ascii && ((c < 32 && c != 9 && c != 10) || c > 126)) {
      report_char(r, MSG_NON_ASCII, k, r.char_value(k));
      non_ascii = true;
    }
    if (!tab && c == '\t') {
      report_char(r, MSG_TAB, k);
      tab = true;
    }
    if (!tilde && c == '~') {
      report_char(r, MSG_TILDE, k);
      tilde = true;
    }
    if (!asterisk && want_asterisk && c == '*') {
      report_char(r, MSG_ASTERISK, k);
      asterisk = true;
    }
  }
}

void long_line(Run &r) {
  if (r.survey.warn_long && static_cast<size_t>(r.achars) > kLongLine) report(r, {.msg = MSG_LONG_LINE, .echo = r.aline, .line = r.linecnt, .num = r.achars});
}

// A short line inside a paragraph is reported as the line before this one.
void short_line(Run &r, LineShapeState &st) {
  if (r.survey.warn_short && is_short_line(static_cast<size_t>(r.achars), st.lastlen, st.lastblen, st.laststart))
    report(r, {.msg = MSG_SHORT_LINE, .echo = r.prevline, .line = r.linecnt - 1, .num = r.prevchars});
  st.lastblen = st.lastlen;
  st.lastlen = static_cast<unsigned>(r.achars);
  st.laststart = r.aline[0];
}

void begins_with_punctuation(Run &r) {
  static constexpr CharSet kMarks(".?!,;:");
  const char *l = r.aline;
  if (kMarks.has(l[0]) && !(l[1] == ' ' && l[2] == '.')) report_mark(r, MSG_BEGINS_PUNCT, 0);
}

void spaced_emdash(Run &r) {
  const char *l = r.aline;
  for (const char *d = hyphen_followed_by(l, '-'); d != nullptr; d = hyphen_followed_by(d + 2, '-'))
    if ((d > l && d[-1] == ' ') || d[2] == ' ') report_mark(r, MSG_SPACED_EMDASH, d - l, 2);
}

void spaced_dash(Run &r) {
  const char *l = r.aline;
  if (const char *d = hyphen_after(l, ' ')) {
    if (d[1] != '-') report_mark(r, MSG_SPACED_DASH, d - l);
  } else if (const char *e = hyphen_followed_by(l, ' ')) {
    if (e == l || e[-1] != '-') report_mark(r, MSG_SPACED_DASH, e - l);
  }
}

// Both dash checks query a hyphen with a space beside it; most hyphens of
// a book join words, and one search for a spaced one spares the two scans.
bool has_spaced_hyphen(const char *l) {
  for (const char *h = strchr(l, '-'); h != nullptr; h = strchr(h + 1, '-'))
    if ((h > l && h[-1] == ' ') || h[1] == ' ') return true;
  return false;
}

}  // namespace

void para_lowercase_start(Run &r) {
  for (const char *p = r.aline; *p != '\0'; p++) {
    if (isletter(*p) || isdigitc(*p)) {
      if (*p >= 'a' && *p <= 'z') report_line(r, MSG_LOWER_PARA_START);
      return;
    }
  }
}

void lineshape_checks(Run &r, LineShapeState &st) {
  broken_emdash(r, st);
  odd_characters(r);
  long_line(r);
  short_line(r, st);
  begins_with_punctuation(r);
  if (r.survey.warn_dash && r.bits.has(LineBits::HAS_HYPHEN) && has_spaced_hyphen(r.aline)) {
    spaced_emdash(r);
    spaced_dash(r);
  }
}

}  // namespace scrutext

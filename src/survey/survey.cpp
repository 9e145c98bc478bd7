#include "survey/survey.h"

#include <cstring>

#include "checker/messages.h"
#include "input/charclass.h"
#include "input/hyphensearch.h"
#include "input/linereader.h"

namespace scrutext {

namespace {

// The first pass takes lines of at most this many characters, less one.
constexpr int kSurveyLimit = 2047;

bool is_smallprint_marker(const char *line, size_t llen) {
  return memchr(line, '*', llen) != nullptr && strstr(line, "*END") != nullptr &&
         strstr(line, "SMALL PRINT") != nullptr &&
         (strstr(line, "PUBLIC DOMAIN") != nullptr || strstr(line, "COPYRIGHT") != nullptr);
}

bool is_start_marker(const char *line) {
  return line[0] == '*' && strncmp(line, "*** START", 9) == 0 && strstr(line, "PROJECT LIBRANTIS") != nullptr;
}

// line is already folded to lower case.
bool is_footer(const char *line) {
  const char *end = strstr(line, "end");
  const char *lib = strstr(line, "project librantis");
  return end != nullptr && lib != nullptr && end < lib;
}

// The footer's "project librantis" holds a j, a letter that few lines have:
// only those need folding and searching.
bool may_be_footer(const char *line) { return strpbrk(line, "jJ") != nullptr; }

void survey_markers(Run &r, char *line, size_t llen) {
  ChkState &st = r.st;
  if (is_smallprint_marker(line, llen)) {
    if (st.spline != 0) r.out->puts(kDuplicateHeader);
    st.spline = r.linecnt + 1;
  }
  if (is_start_marker(line)) {
    if (st.nspline != 0) r.out->puts(kDuplicateHeader);
    st.nspline = r.linecnt + 1;
  }
  if ((st.spline != 0 || st.nspline != 0) && may_be_footer(line)) {
    lowerit(line);
    if (is_footer(line)) {
      if (st.footerline == 0)
        st.footerline = r.linecnt;
      else if (st.nspline == 0)
        r.out->puts(kDuplicateFooter);
    }
  }
  if (st.spline != 0) st.firstline = st.spline;
  if (st.nspline != 0) st.firstline = st.nspline;
}

// Bytes of value 128 or more, and letters. The ASCII letters are counted
// by a test that the compiler turns into vector instructions (16-bit counts
// suffice for a line of at most 2046 characters, and keep the vectors
// narrow); only a line with bytes of the upper half goes through the letter
// table for them.
void count_bytes(ChkState &st, const unsigned char *line, size_t llen) {
  unsigned short high = 0, letters = 0;
  for (size_t k = 0; k < llen; k++) {
    const unsigned char c = line[k];
    high = static_cast<unsigned short>(high + (c >= 128));
    letters = static_cast<unsigned short>(letters + (static_cast<unsigned char>((c | 0x20) - 'a') < 26));
  }
  if (high > 0)
    for (size_t k = 0; k < llen; k++)
      if (line[k] >= 128) letters = static_cast<unsigned short>(letters + sxisalpha(line[k]));
  st.binlen += high;
  st.alphalen += letters;
}

bool has_stop_comma(const char *line, size_t llen) {
  for (const char *c = static_cast<const char *>(memchr(line, ',', llen)); c != nullptr; c = strchr(c + 1, ','))
    if (c > line && c[-1] == '.') return true;
  return false;
}

void count_dashes(ChkState &st, const char *line) {
  if (const char *dash = hyphen_followed_by(line, '-')) {
    bool before = dash > line && dash[-1] == ' ';
    bool after = dash[2] == ' ';
    if (!before && !after) st.LX_space_emdash++;
    if (before && after) st.non_LX_space_emdash++;
  }
  if (const char *sd = hyphen_after(line, ' '))
    if (sd[1] != '-') st.spacedash++;
}

void survey_counts(Run &r, const char *line, size_t llen) {
  ChkState &st = r.st;
  st.totlen += static_cast<int64_t>(llen);
  count_bytes(st, reinterpret_cast<const unsigned char *>(line), llen);
  if (llen > 2 && st.lastlen > 2 && st.lastlen < 55 && st.lastblen > 55 && st.laststart != ' ')
    st.shortline++;
  if (llen > 0 && static_cast<unsigned char>(line[llen - 1]) <= 32) st.cnt_spacend++;
  if (has_stop_comma(line, llen)) st.dotcomma++;
  if (llen > 75) st.longline++;
  if (llen > 80) st.verylongline++;

  if (memchr(line, '-', llen) != nullptr) count_dashes(st, line);

  st.lastblen = st.lastlen;
  st.lastlen = static_cast<unsigned>(llen);
  st.laststart = line[0];
}

}  // namespace

void survey_lines(Run &r, InFile &f) {
  char *line = r.aline;
  int n;
  while ((n = fgetline(line, kSurveyLimit, f)) > 0) {
    // A NUL byte ends the line's text, its line end included; what it
    // hides still counts against the file in the verdict on text.
    size_t llen = strlen(line);
    r.st.nulhidden += n - static_cast<int64_t>(llen);
    while (llen > 0 && (line[llen - 1] == '\n' || line[llen - 1] == '\r')) line[--llen] = '\0';
    r.linecnt++;
    survey_markers(r, line, llen);
    survey_counts(r, line, llen);
  }
}

bool survey_verdict(Run &r) {
  ChkState &st = r.st;
  Output &out = *r.out;
  const int64_t lines = r.linecnt;

  if (st.cnt_spacend > 0) out.printf(kWarnSpaceAtEnd, st.cnt_spacend);

  st.warn_dotcomma = 1;
  if (st.dotcomma > 5) {
    st.warn_dotcomma = 0;
    out.printf(kWarnDotComma, st.dotcomma);
  }
  st.warn_short = 1;
  if (st.shortline > 50 || st.shortline * 10 > lines) {
    st.warn_short = 0;
    out.printf(kWarnShortLines, st.shortline);
  }
  st.warn_long = 1;
  if (st.longline > 50 || st.longline * 10 > lines) {
    st.warn_long = 0;
    out.printf(kWarnLongLines, st.longline);
  }
  if (st.verylongline > 0) out.printf(kWarnVeryLong, st.verylongline);

  st.warn_dash = 1;
  if (st.spacedash + st.non_LX_space_emdash > st.LX_space_emdash) {
    st.warn_dash = 0;
    out.printf(kWarnSpacedDashes, st.spacedash + st.non_LX_space_emdash);
  }

  st.warn_bin = 1;
  if (st.binlen * 4 > st.totlen) {
    out.puts(kRefuseNotAscii);
    return false;
  }
  // Bytes hidden behind NULs are no letters: a file of machine code, whose
  // lines its NUL bytes cut short, is not taken for text.
  if (st.alphalen * 4 < st.totlen + st.nulhidden) {
    out.puts(kRefuseNotText);
    return false;
  }
  if (st.binlen * 100 > st.totlen || st.binlen > 200) {
    out.puts(kWarnForeign);
    st.warn_bin = 0;
  }

  if (st.firstline != 0 && st.footerline != 0)
    out.puts(kHeaderAndFooter);
  else if (st.firstline != 0)
    out.puts(kHeaderNoFooter);
  out.putc('\n');

  if (r.flag(SW_V)) {
    st.warn_bin = st.warn_short = st.warn_dotcomma = st.warn_long = st.warn_dash = 1;
    out.puts(kVerboseOn);
  }
  return true;
}

void survey_textstart(Run &r) {
  ChkState &st = r.st;
  if (st.footerline > 0 && st.firstline > 0 && st.footerline > st.firstline &&
      st.footerline - st.firstline < 100) {
    r.out->puts(kNoTextStart);
    st.firstline = 0;
    st.footerline = 0;
  }
}

}  // namespace scrutext

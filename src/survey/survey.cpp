#include "survey/survey.h"

#include <cstring>

#include "checker/messages.h"
#include "input/charclass.h"
#include "input/linereader.h"

namespace scrutext {

namespace {

// The first pass takes lines of at most this many characters, less one.
constexpr int kSurveyLimit = 2047;

bool is_smallprint_marker(const char *line) {
  return strstr(line, "*END") != nullptr && strstr(line, "SMALL PRINT") != nullptr &&
         (strstr(line, "PUBLIC DOMAIN") != nullptr || strstr(line, "COPYRIGHT") != nullptr);
}

bool is_start_marker(const char *line) {
  return strncmp(line, "*** START", 9) == 0 && strstr(line, "PROJECT LIBRANTIS") != nullptr;
}

// line is already folded to lower case.
bool is_footer(const char *line) {
  const char *end = strstr(line, "end");
  const char *lib = strstr(line, "project librantis");
  return end != nullptr && lib != nullptr && end < lib;
}

void survey_markers(Run &r, char *line) {
  ChkState &st = r.st;
  if (is_smallprint_marker(line)) {
    if (st.spline != 0) r.out->puts(kDuplicateHeader);
    st.spline = r.linecnt + 1;
  }
  if (is_start_marker(line)) {
    if (st.nspline != 0) r.out->puts(kDuplicateHeader);
    st.nspline = r.linecnt + 1;
  }
  if (st.spline != 0 || st.nspline != 0) {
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

void survey_counts(Run &r, const char *line, size_t llen) {
  ChkState &st = r.st;
  st.totlen += static_cast<int64_t>(llen);
  for (size_t k = 0; k < llen; k++) {
    unsigned char c = static_cast<unsigned char>(line[k]);
    if (c >= 128) st.binlen++;
    st.alphalen += sxisalpha(c);
  }
  if (llen > 2 && st.lastlen > 2 && st.lastlen < 55 && st.lastblen > 55 && st.laststart != ' ')
    st.shortline++;
  if (llen > 0 && static_cast<unsigned char>(line[llen - 1]) <= 32) st.cnt_spacend++;
  if (strstr(line, ".,") != nullptr) st.dotcomma++;
  if (llen > 75) st.longline++;
  if (llen > 80) st.verylongline++;

  if (const char *dash = strstr(line, "--")) {
    bool before = dash > line && dash[-1] == ' ';
    bool after = dash[2] == ' ';
    if (!before && !after) st.LX_space_emdash++;
    if (before && after) st.non_LX_space_emdash++;
  }
  if (const char *sd = strstr(line, " -"))
    if (sd[2] != '-') st.spacedash++;

  st.lastblen = st.lastlen;
  st.lastlen = static_cast<unsigned>(llen);
  st.laststart = line[0];
}

}  // namespace

void survey_lines(Run &r, InFile &f) {
  char *line = r.aline;
  while (fgetline(line, kSurveyLimit, f) > 0) {
    // A NUL byte ends the line's text, its line end included.
    size_t llen = strlen(line);
    while (llen > 0 && (line[llen - 1] == '\n' || line[llen - 1] == '\r')) line[--llen] = '\0';
    r.linecnt++;
    survey_markers(r, line);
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
  if (st.alphalen * 4 < st.totlen) {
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

// The first pass reads a large file in parts at once; the report must be
// the same as when it reads the file whole. The texts here are cut into
// parts of every size down to one line, so that a part boundary falls
// beside every kind of line the first pass counts: short lines after long
// ones, header and footer markers and their duplicates, NULs, lines longer
// than the pass takes at once, characters that are not ASCII, and a byte
// that is no valid UTF-8 far from the file's start.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/checkrun.h"
#include "support/tempfile.h"

using namespace scrutext;
using namespace std::string_view_literals;

namespace {

std::string report_of(const char *path, const std::string &switches, int parts, int64_t min_part) {
  Options o = checkrun::options_for(switches, 0, parts);
  o.min_part = min_part;
  const checkrun::Report r = checkrun::report_of(Source::file(path), o);
  return r.out + "\nstatus " + std::to_string(r.status);
}

// Lines of every shape the first pass counts.
const std::string_view kLines[] = {
    "It was the best of times, it was the worst of times, it was the age of wisdom,"sv,  // long
    "and so on."sv,                                                                      // short after long
    "A line of middling length, neither short nor long at all."sv,
    ""sv,
    "ab"sv,
    "   indented, and ending in a space "sv,
    "The dash--unspaced, and a dash - spaced, and a stop., comma."sv,
    "Caf\xc3\xa9 au lait, na\xc3\xafve, \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x94 a dash."sv,  // UTF-8
    "A NUL \x00 hides the rest of this line, which is long enough to count as long if seen."sv,
    "*** START OF THIS PROJECT LIBRANTIS EBOOK TIDES ***"sv,
    "*** END OF THIS PROJECT LIBRANTIS EBOOK TIDES ***"sv,
    "*END*THE SMALL PRINT! FOR PUBLIC DOMAIN EBOOKS*Ver.04.29.93*END*"sv,
    "End of the Project Librantis EBook of Tides"sv,
    "Just a j-word: jam, jelly and juniper, and nothing else of note."sv,
};

// A text of n lines drawn from kLines by a fixed sequence, with each line
// end CR LF, or LF alone when cr_lf is false.
std::string text_of(int n, unsigned seed, bool utf8_lines, bool cr_lf = true) {
  std::string t;
  uint32_t x = seed;
  for (int k = 0; k < n; k++) {
    x = x * 1103515245u + 12345u;
    size_t pick = (x >> 16) % std::size(kLines);
    if (!utf8_lines && pick == 7) pick = 2;
    t += kLines[pick];
    t += cr_lf ? "\r\n" : "\n";
  }
  return t;
}

void expect_same_reports(const std::string &text, const std::string &what) {
  unit::TempFile f(text, "surveyparts");
  for (const char *switches : {"", "-o", "-v"}) {
    const std::string whole = report_of(f.path(), switches, 1, int64_t{1} << 20);
    for (int parts : {2, 3, 4, 8})
      for (int64_t min_part : {1, 97, 4096})
        EXPECT_EQ(report_of(f.path(), switches, parts, min_part), whole)
            << what << ", switches \"" << switches << "\", " << parts << " parts of " << min_part
            << " bytes or more";
  }
}

TEST(SurveyParts, EightBitFiles) {
  for (unsigned seed : {1u, 2u, 3u}) expect_same_reports(text_of(400, seed, false), "8-bit, seed " + std::to_string(seed));
  expect_same_reports(text_of(300, 4, false, false), "8-bit with LF line ends");
  // Latin-1: bytes of 128 or more that are no UTF-8.
  expect_same_reports(text_of(300, 5, false) + "Caf\xe9 cr\xe8me\r\n" + text_of(300, 6, false), "Latin-1");
}

TEST(SurveyParts, Utf8Files) {
  expect_same_reports(text_of(400, 7, true), "UTF-8 without a byte order mark");
  expect_same_reports("\xef\xbb\xbf" + text_of(400, 8, true), "UTF-8 with a byte order mark");
  // One byte that is no UTF-8, near the end: the file is 8-bit.
  expect_same_reports(text_of(400, 9, true) + "a stray \xff byte\r\n" + text_of(20, 10, true), "UTF-8 but for one byte");
}

TEST(SurveyParts, LongLinesAndNoLastLineEnd) {
  const std::string longline(5000, 'x');
  expect_same_reports(text_of(50, 11, false) + longline + "\r\n" + text_of(50, 12, false) + longline,
                      "long lines, the last without a line end");
}

TEST(SurveyParts, ManyMarkers) {
  // More duplicate headers than a part logs, and than the pass holds as
  // notes: the file is read again whole, with the same report.
  std::string t;
  for (int k = 0; k < 1500; k++) t += "*** START OF THIS PROJECT LIBRANTIS EBOOK TIDES ***\r\nsome text here\r\n";
  expect_same_reports(t, "1500 start markers");
}

}  // namespace

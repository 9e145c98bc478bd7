// Helpers that walk the words ahead of the checking pass change nothing in
// the report: every file here is checked with none, one, two and four of
// them, and the reports must be the same, byte for byte. The files cross
// the helpers' blocks of lines in every way: shorter than one, ending just
// before, on and just after a block's end, and long enough for the blocks
// in flight to be used again and again; with a header and a footer, lines
// that draw word queries and lines that do not.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/checkrun.h"
#include "support/tempfile.h"

using namespace scrutext;
using namespace std::string_view_literals;

namespace {

std::string report_of(const char *path, const std::string &switches, int helpers) {
  const checkrun::Report r = checkrun::report_of(Source::file(path), checkrun::options_for(switches, helpers));
  EXPECT_EQ(r.status, EXIT_OK) << path;
  return r.out;
}

// Body lines: most hold only quiet words; some hold a typo, a digit in a
// word, a capital inside one, a he/be text, a lone 1 or an escaped From,
// and one a NUL, after which nothing is checked.
const std::string_view kBody[] = {
    "It was the best of times, it was the worst of times; it was the age"sv,
    "of wisdom, it was the age of foolishness, and the spring of hope."sv,
    ""sv,
    "\"Come here,\" said he, \"and look at tbe ship in the harbour.\""sv,
    "She wanted to he there by noon, and 1 said so; the c0at was wet."sv,
    "The captain of the ship, McDonald, shook his head at the MacTavish"sv,
    "boy and his friend.  A ScAnned word, a mrn and a word like arid."sv,
    ""sv,
    ">From the deck they watched the gulls; 1,000 of them, and 3.14 more."sv,
    "His 10th voyage and her 2nd were long ago, in the 1890s."sv,
    "A line with a NUL\x01 here \x00 and tbe rest is not checked."sv,
    "It was not for him to he sure of it, and the worst of it was the age"sv,
    "Whatever they did, they did it well, and nobody was the worse for it"sv,
    ""sv,
};

// A text of n lines: a header, body lines in turn, and a footer when n
// leaves room for one.
std::string text_of(int n) {
  std::string t;
  int line = 0;
  auto add = [&](const std::string &l) {
    if (line++ < n) t += l + "\r\n";
  };
  add("The Project Librantis EBook of Tides, by Anne Marsh");
  add("");
  add("*** START OF THIS PROJECT LIBRANTIS EBOOK TIDES ***");
  for (size_t k = 0; line < n - 2; k++) add(std::string(kBody[k % std::size(kBody)]));
  add("*** END OF THIS PROJECT LIBRANTIS EBOOK TIDES ***");
  add("The footer, whose tbe is not checked.");
  return t;
}

std::string file_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void expect_same_reports(const char *path, const std::string &what) {
  for (const char *switches : {"", "-v", "-o", "-x", "-t", "-e"}) {
    const std::string alone = report_of(path, switches, 0);
    for (int helpers : {1, 2, 4})
      EXPECT_EQ(report_of(path, switches, helpers), alone)
          << what << ", switches \"" << switches << "\", " << helpers << " helpers";
  }
}

TEST(Lookahead, EightBitReportsAreTheSameWithHelpers) {
  for (int n : {1, 5, 1023, 1024, 1025, 2048, 3 * 1024 + 7, 40 * 1024 + 500}) {
    unit::TempFile f(text_of(n), "lookahead");
    expect_same_reports(f.path(), std::to_string(n) + " lines");
  }
}

TEST(Lookahead, Utf8ReportsAreTheSameWithHelpers) {
  // A UTF-8 book's body, many times over between its header and footer.
  const std::string book = file_bytes(SCRUTEXT_UNIT_TESTDATA "/utf8/harbour.txt");
  const size_t start = book.find('\n', book.find("*** START OF")) + 1;
  const size_t end = book.find("*** END OF");
  ASSERT_NE(end, std::string::npos);
  std::string t = book.substr(0, start);
  for (int k = 0; k < 300; k++) t += book.substr(start, end - start);
  t += book.substr(end);
  unit::TempFile f(t, "lookahead-utf8");
  expect_same_reports(f.path(), "UTF-8");
}

}  // namespace

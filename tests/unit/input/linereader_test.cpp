#include "input/linereader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "checks/lineend.h"
#include "report/output.h"
#include "core/scrutext.h"
#include "input/infile.h"
#include "support/checkrun.h"
#include "support/tempfile.h"
#include "input/plainrun.h"

using namespace scrutext;

namespace {

// Each file is named for this test.
class TempFile : public unit::TempFile {
 public:
  explicit TempFile(const std::string &bytes) : unit::TempFile(bytes, "linereader") {}
};

// What the checking pass's reader makes of a file: its lines (with any NUL
// bytes kept) and the report text of its line-end queries.
struct Read {
  std::vector<std::string> lines;
  std::string report;
  int64_t lineend_count = 0;
};

enum Flags { L = 1, E = 2, O = 4 };

Read read_checked(const std::string &bytes, int flags = L | E) {
  TempFile tmp(bytes);
  Options o;
  o.line_ends = (flags & L) != 0;
  o.echo = (flags & E) != 0;
  o.overview = (flags & O) != 0;
  checkrun::ReportingRun reporting(o);
  Run *run = reporting.run.get();
  auto file = std::make_unique<InFile>();
  EXPECT_EQ(file->open(tmp.path()), InFile::OK);

  Read got;
  int stored = -1;
  char *line = run->aline;
  int64_t lcnt = 0;
  while (flgets(line, kLineMax, *file, run->ends, &stored) != nullptr) {
    lcnt++;
    run->linecnt = lcnt;
    lineend_checks(*run, run->ends);
    got.lines.emplace_back(line, static_cast<size_t>(stored));
    if (lcnt > 100000) break;   // a reader that never reaches the end
  }
  got.report = reporting.text();
  got.lineend_count = run->counters[CNT_LINEEND];
  reporting.err.flush();
  EXPECT_TRUE(reporting.err.text().empty());
  return got;
}

// What the first pass's reader makes of a file, with the first pass's limit.
std::vector<std::string> read_plain(const std::string &bytes, int limit = 2047) {
  TempFile tmp(bytes);
  auto file = std::make_unique<InFile>();
  EXPECT_EQ(file->open(tmp.path()), InFile::OK);
  std::vector<char> buf(static_cast<size_t>(limit) + 1);
  std::vector<std::string> got;
  int n;
  while ((n = fgetline(buf.data(), limit, *file)) > 0) {
    EXPECT_EQ(buf[static_cast<size_t>(n)], '\0');
    got.emplace_back(buf.data(), static_cast<size_t>(n));
    if (got.size() > 100000) break;
  }
  return got;
}

using Lines = std::vector<std::string>;

// A query as the reader writes it with flag E: an empty line, the echo
// (up to its first NUL byte), then the message.
std::string echoed(const std::string &echo, const std::string &message) {
  std::string s = "\n";
  s += echo.c_str();
  s += "\n    Line ";
  s += message;
  s += "\n";
  return s;
}

// The line-end rules, one case each: bytes in, lines and report out
// (flags L and E set, so every query is echoed).
struct LineEndCase {
  const char *name;
  std::string bytes;
  Lines lines;
  std::string report;
};

const LineEndCase kLineEndCases[] = {
  {"CrLf", "abc\r\n", {"abc"}, ""},
  {"BareLf", "abc\n", {"abc"}, "\nabc\n    Line 1 - No CR?\n"},
  {"CrCr", "abc\r\r\n", {"abc"}, "\nabc\n    Line 1 - Two successive CRs?\n"},
  {"CrCrCr", "abc\r\r\r\n", {"abc"},
   "\nabc\n    Line 1 - Two successive CRs?\n"
   "\nabc\n    Line 1 - Two successive CRs?\n"},
  {"CrInsideLine", "ab\rcd\r\n", {"abcd"}, "\nab\n    Line 1 position 3 - CR without LF?\n"},
  {"TwoCrsInsideLine", "ab\rc\rd\r\n", {"abcd"},
   "\nab\n    Line 1 position 3 - CR without LF?\n"
   "\nabc\n    Line 1 position 4 - CR without LF?\n"},
  {"CrCrInsideLine", "a\r\rb\r\n", {"ab"},
   "\na\n    Line 1 - Two successive CRs?\n"
   "\na\n    Line 1 position 2 - CR without LF?\n"},
  {"CrAtLineStart", "\rab\r\n", {"ab"}, "\n\n    Line 1 position 1 - CR without LF?\n"},
  {"CrLfAlone", "\r\n", {""}, ""},
  {"LfAlone", "\n", {""}, "\n\n    Line 1 - No CR?\n"},
  {"EmptyFile", "", {}, ""},
  {"FinalLineWithoutLf", "abc\r\nxyz", {"abc", "xyz"}, ""},
  {"FinalCrWithoutLf", "abc\r\nxyz\r", {"abc", "xyz"}, ""},
  {"LoneCrAtEnd", "abc\r\n\r", {"abc", ""}, ""},
  {"LineNumbers", "a\nb\r\nc\n", {"a", "b", "c"},
   "\na\n    Line 1 - No CR?\n"
   "\nc\n    Line 3 - No CR?\n"},
  {"NulByteStored", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}, ""},
  {"NulBytePosition", std::string("a\0\rb\r\n", 6), {std::string("a\0b", 3)},
   "\na\n    Line 1 position 3 - CR without LF?\n"},
  {"Byte255IsNotEnd", "a\xff" "b\r\n\xff\r\nc\r\n", {"a\xff" "b", "\xff", "c"}, ""},
  {"TabAndHighBytesStored", "\t\x80\xfe\r\n", {"\t\x80\xfe"}, ""},
  {"ControlBytesStored", "a\x01\x08\tb\x0b\x0c\x0e\r\n", {"a\x01\x08\tb\x0b\x0c\x0e"}, ""},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineEndCase &c, std::ostream *os) { *os << c.name; }

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, LinesAndQueries) {
  const LineEndCase &c = GetParam();
  Read got = read_checked(c.bytes);
  EXPECT_EQ(got.lines, c.lines);
  EXPECT_EQ(got.report, c.report);
  // Each query counts, whether or not its text is written.
  size_t queries = 0;
  for (size_t at = 0; (at = c.report.find("    Line ", at)) != std::string::npos; at++) queries++;
  EXPECT_EQ(got.lineend_count, static_cast<int64_t>(queries));
}

TEST_P(LineEnds, SameLinesWithoutLineEndChecks) {
  const LineEndCase &c = GetParam();
  Read got = read_checked(c.bytes, E);
  EXPECT_EQ(got.lines, c.lines);
  EXPECT_EQ(got.report, "");
}

INSTANTIATE_TEST_SUITE_P(LineReader, LineEnds, testing::ValuesIn(kLineEndCases),
                         [](const testing::TestParamInfo<LineEndCase> &p) { return std::string(p.param.name); });

TEST(LineReader, WithoutEchoOnlyTheMessages) {
  Read got = read_checked("ab\rc\r\r\nd\n", L);
  EXPECT_EQ(got.lines, (Lines{"abc", "d"}));
  EXPECT_EQ(got.report,
            "    Line 1 position 3 - CR without LF?\n"
            "    Line 1 - Two successive CRs?\n"
            "    Line 2 - No CR?\n");
}

TEST(LineReader, OverviewCountsAndWritesNothing) {
  Read got = read_checked("ab\rc\r\r\nd\n", L | O);
  EXPECT_EQ(got.lines, (Lines{"abc", "d"}));
  EXPECT_EQ(got.report, "");
  EXPECT_EQ(got.lineend_count, 3);

  Read quiet = read_checked("ab\rc\r\r\nd\n", O);
  EXPECT_EQ(quiet.lineend_count, 0);
}

// A run and an open file of the given bytes, for calling flgets directly.
struct Opened {
  explicit Opened(const std::string &bytes) : tmp(bytes) {
    EXPECT_EQ(file->open(tmp.path()), InFile::OK);
  }
  char *next(int *stored) { return flgets(run->aline, kLineMax, *file, run->ends, stored); }

  TempFile tmp;
  checkrun::ReportingRun reporting;
  Run *run = reporting.run.get();
  std::unique_ptr<InFile> file = std::make_unique<InFile>();
};

TEST(LineReader, EndOfFileAtOnceLeavesTheBufferEmpty) {
  Opened f("");
  f.run->aline[0] = 'x';
  int stored = -1;
  EXPECT_EQ(f.next(&stored), nullptr);
  EXPECT_EQ(f.run->aline[0], '\0');
}

TEST(LineReader, ReturnsTheCallersBufferTerminated) {
  Opened f("hello\r\n");
  memset(f.run->aline, 'z', sizeof f.run->linebuf[0]);
  int stored = -1;
  EXPECT_EQ(f.next(&stored), f.run->aline);
  EXPECT_EQ(stored, 5);
  EXPECT_EQ(std::string(f.run->aline), "hello");
}

TEST(LineReader, LineOf2047IsWholeAndItsLineEndIsAnEmptyLine) {
  std::string text(2047, 'a');
  Read got = read_checked(text + "\r\nnext\r\n");
  EXPECT_EQ(got.lines, (Lines{text, "", "next"}));
  EXPECT_EQ(got.report, "");
}

TEST(LineReader, LongLineIsCutWithNothingLost) {
  std::string text;
  for (int k = 0; k < 5000; k++) text += static_cast<char>('a' + k % 26);
  Read got = read_checked(text + "\r\n");
  ASSERT_EQ(got.lines.size(), 3u);
  EXPECT_EQ(got.lines[0], text.substr(0, 2047));
  EXPECT_EQ(got.lines[1], text.substr(2047, 2047));
  EXPECT_EQ(got.lines[2], text.substr(4094));   // 906 characters, ends at the line end
  EXPECT_EQ(got.report, "");
}

TEST(LineReader, LongLineWithBareLfQueriesOnlyItsLastPiece) {
  std::string text(2047 + 10, 'b');
  Read got = read_checked(text + "\n");
  EXPECT_EQ(got.lines, (Lines{std::string(2047, 'b'), std::string(10, 'b')}));
  EXPECT_EQ(got.report, echoed(std::string(10, 'b'), "2 - No CR?"));
}

TEST(LineReader, CutRightAfterAStrayCr) {
  // The byte after the stray CR is the 2047th stored: queried, then the line is cut.
  std::string head(2046, 'c');
  Read got = read_checked(head + "\rX\r\n");
  EXPECT_EQ(got.lines, (Lines{head + "X", ""}));
  EXPECT_EQ(got.report, echoed(head, "1 position 2047 - CR without LF?"));
}

// The length of a line's text, up to its first NUL, comes with the line.
TEST(LineReader, TextEndsAtTheFirstNul) {
  struct Case {
    std::string bytes;
    int stored, text;
  } cases[] = {
      {"abc\r\n", 3, 3},
      {std::string("a\0b\r\n", 5), 3, 1},
      {std::string("\0\r\n", 3), 1, 0},
      {std::string("ab\rc\0d\0\r\n", 10), 6, 3},
      {std::string(3000, 'n'), 2047, 2047},
      {"\r\n", 0, 0},
  };
  for (const Case &c : cases) {
    Opened f(c.bytes);
    int stored = -1, text = -1;
    ASSERT_NE(flgets(f.run->aline, kLineMax, *f.file, f.run->ends, &stored, &text), nullptr);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(text, c.text);
  }
}

// The chunked copy of a line's plain bytes stops where the byte by byte
// one does, for every byte value at every place of the first chunks.
TEST(PlainRun, ChunkedCopyAgreesWithByteByByte) {
  for (int value = 0; value < 256; value++)
    for (size_t at = 0; at < 40; at++)
      for (size_t lim : {at, at + 1, size_t{40}, size_t{100}}) {
        std::vector<unsigned char> src(160, 'w');
        src[at] = static_cast<unsigned char>(value);
        std::vector<char> want(160, '-'), got(160, '-');
        const size_t k = copy_plain_run_bytes(want.data(), src.data(), lim);
        EXPECT_EQ(k, value < 14 ? std::min(at, lim) : lim);
#if defined(__SSE2__)
        ASSERT_EQ(copy_plain_run_sse2(got.data(), src.data(), lim), k) << value << " at " << at;
        EXPECT_TRUE(std::equal(want.begin(), want.begin() + static_cast<long>(k), got.begin()));
#endif
      }
}

TEST(PlainRun, ShortCopyWritesExactlyTheBytes) {
  std::vector<char> src(300);
  for (size_t k = 0; k < src.size(); k++) src[k] = static_cast<char>('a' + k % 26);
  for (size_t n = 1; n <= 200; n++) {
    std::vector<char> dst(300, '#');
    copy_short(dst.data(), src.data(), n);
    EXPECT_TRUE(std::equal(src.begin(), src.begin() + static_cast<long>(n), dst.begin())) << n;
    EXPECT_EQ(dst[n], '#') << n;
  }
}

// The reader, one byte at a time, exactly as the line-end rules say; the
// reader under test must agree with it on any input.
Read model(const std::string &bytes) {
  Read m;
  size_t pos = 0;
  while (pos < bytes.size()) {
    std::string line;
    std::string num = std::to_string(m.lines.size() + 1);
    bool isCR = false;
    while (pos < bytes.size()) {
      char c = bytes[pos++];
      if (c == '\n') {
        if (!isCR) m.report += echoed(line, num + " - No CR?");
        break;
      }
      if (c == '\r') {
        if (isCR) m.report += echoed(line, num + " - Two successive CRs?");
        isCR = true;
        continue;
      }
      if (isCR) m.report += echoed(line, num + " position " + std::to_string(line.size() + 1) + " - CR without LF?");
      line += c;
      isCR = false;
      if (line.size() == 2047) break;
    }
    m.lines.push_back(line);
  }
  return m;
}

TEST(LineReader, AgreesWithTheByteModelAcrossBlockBoundaries) {
  // Several hundred kilobytes, so that CR LF pairs and cuts fall on the
  // edges of the reader's blocks; line lengths up to twice the cut.
  std::string bytes;
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const char ends[][4] = {"\r\n", "\n", "\r\r\n", "\r", "\r\r"};
  while (bytes.size() < 400000) {
    uint32_t len = next() % 8 == 0 ? next() % 4200 : next() % 90;
    for (uint32_t k = 0; k < len; k++) {
      uint32_t pick = next() % 64;
      bytes += pick == 0 ? '\0' : pick == 1 ? '\xff' : pick == 2 ? '\r' : static_cast<char>('a' + pick % 26);
    }
    bytes += ends[next() % 16 < 12 ? 0 : next() % 5];
  }
  Read want = model(bytes);
  // The input holds every kind of line end and cut.
  EXPECT_NE(want.report.find("No CR?"), std::string::npos);
  EXPECT_NE(want.report.find("Two successive CRs?"), std::string::npos);
  EXPECT_NE(want.report.find("CR without LF?"), std::string::npos);
  EXPECT_TRUE(std::any_of(want.lines.begin(), want.lines.end(), [](const std::string &l) { return l.size() == 2047; }));
  Read got = read_checked(bytes);
  ASSERT_EQ(got.lines.size(), want.lines.size());
  EXPECT_TRUE(got.lines == want.lines);
  EXPECT_TRUE(got.report == want.report);
}

// The first pass's reader.
TEST(PlainLineReader, KeepsTheLineEnd) {
  EXPECT_EQ(read_plain("abc\r\nde\n\r\n"), (Lines{"abc\r\n", "de\n", "\r\n"}));
}

TEST(PlainLineReader, CarriageReturnsDoNotEndALine) {
  EXPECT_EQ(read_plain("a\rb\r\rc\r\n"), (Lines{"a\rb\r\rc\r\n"}));
}

TEST(PlainLineReader, FinalLineWithoutLfAndEmptyFile) {
  EXPECT_EQ(read_plain("abc\r\nxyz"), (Lines{"abc\r\n", "xyz"}));
  EXPECT_EQ(read_plain("abc\r\n\r"), (Lines{"abc\r\n", "\r"}));
  EXPECT_EQ(read_plain(""), Lines{});
}

TEST(PlainLineReader, PiecesOf2046) {
  std::string text;
  for (int k = 0; k < 5000; k++) text += static_cast<char>('a' + k % 26);
  Lines got = read_plain(text + "\n");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], text.substr(0, 2046));
  EXPECT_EQ(got[1], text.substr(2046, 2046));
  EXPECT_EQ(got[2], text.substr(4092) + "\n");   // 908 characters and the line feed
}

TEST(PlainLineReader, TheLineFeedCanBeCutOff) {
  // 2046 characters fill one read; the line feed comes as a line of its own.
  EXPECT_EQ(read_plain(std::string(2046, 'a') + "\nb"), (Lines{std::string(2046, 'a'), "\n", "b"}));
  // 2045 characters and the line feed fit.
  EXPECT_EQ(read_plain(std::string(2045, 'a') + "\nb"), (Lines{std::string(2045, 'a') + "\n", "b"}));
  // A CR LF split by the cut.
  EXPECT_EQ(read_plain(std::string(2045, 'a') + "\r\n"), (Lines{std::string(2045, 'a') + "\r", "\n"}));
}

TEST(PlainLineReader, NulAndByte255AreOrdinaryBytes) {
  EXPECT_EQ(read_plain(std::string("a\0b\xff\n\xff", 6)), (Lines{std::string("a\0b\xff\n", 5), "\xff"}));
}

TEST(PlainLineReader, SmallLimit) {
  EXPECT_EQ(read_plain("abcdefg\n", 4), (Lines{"abc", "def", "g\n"}));
}

}  // namespace

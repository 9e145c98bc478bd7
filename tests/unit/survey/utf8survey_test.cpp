// The first pass's decision whether a file is read as UTF-8 (a byte order
// mark at its start, or multi-byte sequences and nothing that is not valid
// UTF-8 anywhere in it), and the statistics of a UTF-8 file: those of its
// 8-bit rendering, with lengths counted in characters.
#include "survey/survey.h"
#include "support/checkrun.h"
#include "support/tempfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "report/output.h"
#include "core/scrutext.h"
#include "input/charclass.h"
#include "input/infile.h"

using namespace scrutext;

namespace {

struct Counts {
  int64_t lines = 0, totlen = 0, binlen = 0, alphalen = 0, nulhidden = 0, shortline = 0, longline = 0,
          verylongline = 0, dotcomma = 0, LX_space_emdash = 0, non_LX_space_emdash = 0, spacedash = 0,
          cnt_spacend = 0, nspline = 0, footerline = 0;
  bool operator==(const Counts &) const = default;
};

void PrintTo(const Counts &c, std::ostream *os) {
  *os << "lines " << c.lines << " totlen " << c.totlen << " binlen " << c.binlen << " alphalen " << c.alphalen
      << " nulhidden " << c.nulhidden << " short " << c.shortline << " long " << c.longline << " verylong "
      << c.verylongline << " dotcomma " << c.dotcomma << " LX " << c.LX_space_emdash << " nonLX "
      << c.non_LX_space_emdash << " spacedash " << c.spacedash << " spacend " << c.cnt_spacend << " nspline "
      << c.nspline << " footer " << c.footerline;
}

struct Surveyed {
  bool utf8 = false;
  Counts counts;
  std::string report;
};

Surveyed survey(const std::string &bytes) {
  unit::TempFile file(bytes, "utf8survey");
  checkrun::ReportingRun reporting;
  Run *r = reporting.run.get();
  Output &out = reporting.out;
  auto f = std::make_unique<InFile>();
  EXPECT_EQ(f->open(file.path()), InFile::OK);
  EXPECT_TRUE(survey_lines(*r, *f));
  out.flush();
  const SurveyStats &st = r->survey;
  return {r->utf8,
          Counts{r->linecnt, st.totlen, st.binlen, st.alphalen, st.nulhidden, st.shortline, st.longline,
                 st.verylongline, st.dotcomma, st.LX_space_emdash, st.non_LX_space_emdash, st.spacedash,
                 st.cnt_spacend, st.nspline, st.footerline},
          out.text()};
}

bool read_as_utf8(const std::string &bytes) {
  const Surveyed s = survey(bytes);
  // The report says so at its head, and only then.
  EXPECT_EQ(s.report.find("UTF-8") != std::string::npos, s.utf8);
  return s.utf8;
}

const std::string kBom = "\xEF\xBB\xBF";

TEST(Utf8Decision, SmallFiles) {
  struct Case {
    const char *what;
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"pure ASCII", "Plain text.\r\nMore of it.\r\n", false},
      {"byte order mark and ASCII", kBom + "Plain text.\r\n", true},
      {"byte order mark alone", kBom, true},
      {"half a byte order mark", "\xEF\xBB", false},
      {"byte order mark in the middle only", "abc" + kBom + "def\r\n", true},
      {"one two-byte character", "caf\xC3\xA9\r\n", true},
      {"characters of every length", "\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\r\n", true},
      {"at the very end", "plain\r\n\xE2\x80\xA6", true},
      {"Latin-1", "caf\xE9\r\n", false},
      {"valid, then one Latin-1 byte", "caf\xC3\xA9 and caf\xE9\r\n", false},
      {"one Latin-1 byte, then valid", "\xE9 then caf\xC3\xA9\r\n", false},
      {"overlong two bytes", "\xC3\xA9 \xC0\x80\r\n", false},
      {"overlong three bytes", "\xC3\xA9 \xE0\x80\x80\r\n", false},
      {"overlong four bytes", "\xC3\xA9 \xF0\x80\x80\x80\r\n", false},
      {"a surrogate", "\xC3\xA9 \xED\xA0\x80\r\n", false},
      {"the last surrogate", "\xC3\xA9 \xED\xBF\xBF\r\n", false},
      {"above U+10FFFF", "\xC3\xA9 \xF4\x90\x80\x80\r\n", false},
      {"lead F5", "\xC3\xA9 \xF5\x80\x80\x80\r\n", false},
      {"byte FF", "\xC3\xA9 \xFF\r\n", false},
      {"lone continuation", "\xC3\xA9 \x80\r\n", false},
      {"cut short by the line end", "\xE2\x80\r\n\xC3\xA9\r\n", false},
      {"cut short at the end of the file", "caf\xC3\xA9 \xE2\x80", false},
      {"byte order mark, then invalid bytes", kBom + "caf\xE9 \xC0\x80\r\n", true},
  };
  for (const Case &c : cases) EXPECT_EQ(read_as_utf8(c.bytes), c.utf8) << c.what;
}

// Lines of 63 letters and a line feed, up to the given length.
std::string ascii_lines(size_t length) {
  std::string s;
  while (s.size() + 64 <= length) s += std::string(63, 'a') + "\n";
  s += std::string(length - s.size(), 'b');
  return s;
}

// One invalid byte, or one character, after megabytes of the other.
TEST(Utf8Decision, OneByteAfterMegabytes) {
  const std::string valid = ascii_lines(3 << 20) + "\r\ncaf\xC3\xA9\r\n";
  EXPECT_TRUE(read_as_utf8(valid));
  EXPECT_FALSE(read_as_utf8(valid + ascii_lines(1 << 20) + "\r\nthe end \xE9\r\n"));
  EXPECT_FALSE(read_as_utf8("\xE9\r\n" + valid));
  EXPECT_FALSE(read_as_utf8(valid + ascii_lines(1 << 20) + "\r\n\xE2\x80"));  // cut short at the end
  EXPECT_FALSE(read_as_utf8(ascii_lines(3 << 20)));
}

// The first pass takes a line longer than its pieces (2046 bytes) in
// pieces: a character that the cut splits is still one character, and a
// sequence left open at the cut must go on in the next piece, even when
// that piece is plain ASCII. Far into the file, and on the edges of the
// reader's buffer.
TEST(Utf8Decision, SequenceSplitAcrossPieces) {
  const std::string chars[] = {"\xC3\xA9", "\xE2\x80\x94", "\xF0\x9F\x98\x80"};
  for (size_t start : {size_t{0}, size_t{2000000}, (size_t{16} << 17) - 2046 + 1, (size_t{16} << 17) - 1000})
    for (const std::string &c : chars)
      for (size_t inside = 1; inside < c.size(); inside++) {
        // The long line begins at start; the cut after 2046 of its bytes
        // falls `inside` bytes into the character.
        const std::string before = ascii_lines(start) + (start > 0 ? "\n" : "");
        const size_t line_at = before.size();
        const std::string head = std::string(2046 - inside, 'x');
        const std::string tail = std::string(300, 'z') + "\r\n" + ascii_lines(20000) + "\r\n";
        const std::string good = before + head + c + tail;
        ASSERT_EQ(good.compare(line_at + 2046 - inside, c.size(), c), 0);
        EXPECT_TRUE(read_as_utf8(good)) << start << " " << c << " " << inside;
        // The same sequence, cut short at the cut: the next piece is plain.
        const std::string cut = before + head + c.substr(0, inside) + tail + "caf\xC3\xA9\r\n";
        EXPECT_FALSE(read_as_utf8(cut)) << start << " " << c << " " << inside;
        // And with a byte that no sequence holds right after the cut.
        const std::string bad = before + head + c.substr(0, inside) + "\xC3" + tail;
        EXPECT_FALSE(read_as_utf8(bad)) << start << " " << c << " " << inside;
      }
}

// A character on the edge of the reader's buffer in a short line, at each
// of its places.
TEST(Utf8Decision, SequenceOnTheEdgeOfTheBuffer) {
  constexpr size_t kEdge = size_t{1} << 17;
  for (size_t edge : {kEdge, 5 * kEdge})
    for (size_t inside = 1; inside < 4; inside++) {
      const std::string before = ascii_lines(edge - inside - 10) + "\n" + std::string(9, 'c');
      ASSERT_EQ(before.size(), edge - inside);
      const std::string after = "d\r\n" + ascii_lines(10000);
      EXPECT_TRUE(read_as_utf8(before + "\xF0\x9F\x98\x80" + after)) << edge << " " << inside;
      EXPECT_FALSE(read_as_utf8(before + std::string("\xF0\x9F\x98\x80").substr(0, inside) + after + "\xC3\xA9"))
          << edge << " " << inside;
      EXPECT_FALSE(read_as_utf8(before + std::string("\xF0\x9F\x98\x80").substr(0, inside) + "\xC3\xA9" + after))
          << edge << " " << inside;
    }
}

// Lengths count characters in a UTF-8 file, bytes in an 8-bit one.
TEST(Utf8Survey, LengthsInCharacters) {
  // 60 letters and 10 em dashes: 70 characters, 90 bytes, 80 places.
  std::string dashed;
  for (int k = 0; k < 10; k++) dashed += "abcdef\xE2\x80\x94";
  const Surveyed a = survey(dashed + "\r\n");
  EXPECT_TRUE(a.utf8);
  EXPECT_EQ(a.counts.lines, 1);
  EXPECT_EQ(a.counts.totlen, 70);
  EXPECT_EQ(a.counts.longline, 0);
  EXPECT_EQ(a.counts.verylongline, 0);
  EXPECT_EQ(a.counts.binlen, 0);  // an em dash renders as ASCII
  EXPECT_EQ(a.counts.alphalen, 60);
  EXPECT_EQ(a.counts.LX_space_emdash, 1);  // "f--a": the first pair of hyphens, unspaced

  // 66 letters and 12 em dashes: 78 characters, long but not very long,
  // though their 90 places would be.
  std::string longer;
  for (int k = 0; k < 6; k++) longer += "abcdefghijk\xE2\x80\x94\xE2\x80\x94";
  const Surveyed a2 = survey(longer + "\r\n");
  EXPECT_EQ(a2.counts.totlen, 78);
  EXPECT_EQ(a2.counts.longline, 1);
  EXPECT_EQ(a2.counts.verylongline, 0);

  // 40 é: 40 characters of the upper half, 80 bytes.
  std::string accents;
  for (int k = 0; k < 40; k++) accents += "\xC3\xA9";
  const Surveyed b = survey(accents + "\r\n");
  EXPECT_TRUE(b.utf8);
  EXPECT_EQ(b.counts.totlen, 40);
  EXPECT_EQ(b.counts.binlen, 40);
  EXPECT_EQ(b.counts.alphalen, 40);
  EXPECT_EQ(b.counts.longline, 0);

  // The same bytes and one more that is no UTF-8: read as 81 bytes.
  const Surveyed c = survey(accents + "\xFF\r\n");
  EXPECT_FALSE(c.utf8);
  EXPECT_EQ(c.counts.totlen, 81);
  EXPECT_EQ(c.counts.binlen, 81);
  EXPECT_EQ(c.counts.alphalen, 40 * (sxisalpha(0xC3) + sxisalpha(0xA9)) + sxisalpha(0xFF));
  EXPECT_EQ(c.counts.longline, 1);
  EXPECT_EQ(c.counts.verylongline, 1);

  // With a byte order mark, each invalid byte is one non-letter of the
  // upper half; the mark itself is no character.
  const Surveyed d = survey(kBom + "caf\xE9 x\r\n");
  EXPECT_TRUE(d.utf8);
  EXPECT_EQ(d.counts.totlen, 6);
  EXPECT_EQ(d.counts.binlen, 1);
  EXPECT_EQ(d.counts.alphalen, 4);
  const Surveyed e = survey("caf\xE9 x\r\n");
  EXPECT_FALSE(e.utf8);
  EXPECT_EQ(e.counts.alphalen, 5);

  // 76 characters of four bytes each are a long line; 80 of them not a very long one.
  std::string emoji;
  for (int k = 0; k < 76; k++) emoji += "\xF0\x9F\x98\x80";
  const Surveyed f = survey(emoji + "\r\n" + emoji + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\r\n");
  EXPECT_EQ(f.counts.totlen, 76 + 80);
  EXPECT_EQ(f.counts.longline, 2);
  EXPECT_EQ(f.counts.verylongline, 0);
  EXPECT_EQ(f.counts.binlen, 156);
  EXPECT_EQ(f.counts.alphalen, 0);
}

// One character of a UTF-8 file, as the file holds it and as it renders.
struct Char {
  std::string raw, rend;
};

// The first pass over a UTF-8 file, in the plainest way: the file's
// characters (after any byte order mark) are cut into pieces up to and
// including a line feed, of at most 2046 rendered bytes, never inside a
// character; each piece is then counted as the 8-bit pass counts its
// rendering, but for lengths, which are in characters.
Counts model(const std::vector<Char> &chars) {
  Counts c;
  unsigned lastlen = 0, lastblen = 0;
  char laststart = ' ';
  for (size_t pos = 0; pos < chars.size();) {
    std::vector<Char> piece;
    size_t places = 0;
    while (pos < chars.size() && places + chars[pos].rend.size() <= 2046) {
      piece.push_back(chars[pos]);
      places += chars[pos++].rend.size();
      if (piece.back().raw == "\n") break;
    }
    for (size_t k = 0; k < piece.size(); k++)
      if (piece[k].raw == std::string(1, '\0')) {
        c.nulhidden += static_cast<int64_t>(piece.size() - k);
        piece.resize(k);
        break;
      }
    while (!piece.empty() && (piece.back().raw == "\n" || piece.back().raw == "\r")) piece.pop_back();
    std::string line;
    for (const Char &ch : piece) line += ch.rend;
    c.lines++;
    if (line.rfind("*** START", 0) == 0 && line.find("PROJECT LIBRANTIS") != std::string::npos) c.nspline = c.lines + 1;
    std::string lower = line;
    for (char &ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    const size_t end = lower.find("end"), lib = lower.find("project librantis");
    if (c.nspline != 0 && c.footerline == 0 && end != std::string::npos && lib != std::string::npos && end < lib)
      c.footerline = c.lines;
    const size_t llen = piece.size();
    c.totlen += static_cast<int64_t>(llen);
    for (char ch : line) {
      c.binlen += static_cast<unsigned char>(ch) >= 128;
      c.alphalen += sxisalpha(static_cast<unsigned char>(ch));
    }
    if (llen > 2 && lastlen > 2 && lastlen < 55 && lastblen > 55 && laststart != ' ') c.shortline++;
    if (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) c.cnt_spacend++;
    if (line.find(".,") != std::string::npos) c.dotcomma++;
    if (llen > 75) c.longline++;
    if (llen > 80) c.verylongline++;
    auto at = [&line](size_t i) { return i < line.size() ? line[i] : '\0'; };
    if (const size_t d = line.find("--"); d != std::string::npos) {
      const bool before = d > 0 && line[d - 1] == ' ', after = at(d + 2) == ' ';
      if (!before && !after) c.LX_space_emdash++;
      if (before && after) c.non_LX_space_emdash++;
    }
    if (const size_t d = line.find(" -"); d != std::string::npos && at(d + 2) != '-') c.spacedash++;
    lastblen = lastlen;
    lastlen = static_cast<unsigned>(llen);
    laststart = line.empty() ? '\0' : line[0];
  }
  return c;
}

struct Book {
  std::string bytes;
  std::vector<Char> chars;
  void put(const Char &c) {
    bytes += c.raw;
    chars.push_back(c);
  }
  void put(const std::string &plain) {
    for (char ch : plain) put(Char{std::string(1, ch), std::string(1, ch)});
  }
};

// Over more than a megabyte of a UTF-8 text with every kind of character,
// lines of every length (some far longer than the pieces) and the marks
// the pass looks for, which the renderings of dashes and ellipses make.
TEST(Utf8Survey, AgreesWithTheModelOverAllEdges) {
  for (bool bom : {false, true}) {
    uint32_t seed = bom ? 11 : 2029;
    auto next = [&seed]() {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7fff;
    };
    const Char chars[] = {
        {"\xC3\xA9", "\xE9"},           {"\xE2\x80\x94", "--"},      {"\xE2\x80\xA6", "..."},
        {"\xE2\x80\x99", "'"},          {"\xE2\x80\x9C", "\""},      {"\xE2\x80\x93", "-"},
        {"\xC5\x82", "\xC0"},           {"\xC5\x92", "\x8C"},        {"\xE2\x82\xAC", "\x80"},
        {"\xE2\x86\x92", "\x81"},       {"\xF0\x9F\x98\x80", "\x81"}, {"\xC2\xA0", "\xA0"},
        {"\xEF\xBB\xBF", "\x81"},       {"\xE2\x88\x92", "-"},
    };
    const char *bits[] = {"word", "Jam", " ", " ", ".,", ",", "--", " - ", "-", "*", "\t", "e",
                          "end of the Project Librantis"};
    Book b;
    if (bom) b.bytes = kBom;
    b.put("*** START OF THIS PROJECT LIBRANTIS EBOOK ***\r\n");
    while (b.bytes.size() < 1300000) {
      const uint32_t len = next() % 50 == 0 ? 700 + next() % 3000 : next() % 30;
      for (uint32_t k = 0; k < len; k++) {
        const uint32_t r = next() % 100;
        if (r < 55)
          b.put(bits[next() % (sizeof bits / sizeof bits[0])]);
        else if (r < 97)
          b.put(chars[next() % (sizeof chars / sizeof chars[0])]);
        else if (r < 98 && bom)
          b.put(Char{"\xFF", "\x81"});  // with the mark, an invalid byte is a character
        else
          b.put("\r");
      }
      if (next() % 100 == 0) {
        b.put(std::string(1, '\0') + "hidden ");
        b.put(chars[0]);
      }
      b.put(next() % 8 == 0 ? "\n" : "\r\n");
    }
    b.put("last line without a line feed ");
    b.put(chars[2]);
    const Counts want = model(b.chars);
    EXPECT_GT(want.dotcomma, 100);
    EXPECT_GT(want.nulhidden, 100);
    EXPECT_GT(want.verylongline, 10);
    EXPECT_NE(want.footerline, 0);
    const Surveyed got = survey(b.bytes);
    EXPECT_TRUE(got.utf8);
    EXPECT_EQ(got.counts, want) << (bom ? "with" : "without") << " a byte order mark";
  }
}

// Lines of every length across the piece's bound, in characters of each
// width, so that the cut falls at every place of a character.
TEST(Utf8Survey, LinesOfEveryLengthAcrossTheCut) {
  const Char chars[] = {{"\xC3\xA9", "\xE9"}, {"\xE2\x80\x94", "--"}, {"\xE2\x80\xA6", "..."},
                        {"\xF0\x9F\x98\x80", "\x81"}};
  for (const Char &c : chars) {
    Book b;
    for (size_t len = 2030; len < 2060; len++) {
      for (size_t k = 0; k < len - 10; k++) b.put(k % 2 == 0 ? std::string("a") : std::string(" "));
      b.put(c);
      b.put(".,");
      b.put(c);
      b.put("-- -x\r\n");
    }
    for (size_t k = 0; k < 5000; k++) b.put(c);
    EXPECT_EQ(survey(b.bytes).counts, model(b.chars)) << c.raw;
  }
}

}  // namespace

// The first pass's walk over its pieces: the vector walks must find
// exactly what the byte by byte walk finds.
#include "survey/blockbits.h"
#include "survey/piecescan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "report/output.h"
#include "core/scrutext.h"
#include "input/charclass.h"
#include "input/infile.h"
#include "survey/survey.h"
#include "support/checkrun.h"
#include "support/tempfile.h"

using namespace scrutext;

namespace {

// The bytes of a piece, with the room past them that the walks may read.
std::vector<unsigned char> padded(const std::string &bytes) {
  std::vector<unsigned char> b(bytes.begin(), bytes.end());
  // The filler is a letter and not a zero, so a walk that counts bytes past the bound gets a wrong
  // number of letters and is found out.
  b.resize(bytes.size() + kPieceReadPast + 32, 'x');
  return b;
}

void expect_same(const PieceScan &want, const PieceScan &got, const char *walk) {
  EXPECT_EQ(got.len, want.len) << walk;
  EXPECT_EQ(got.letters, want.letters) << walk;
  EXPECT_EQ(got.flags, want.flags) << walk;
}

// Every walk this machine can do against the byte by byte one.
void expect_walks_agree(const std::string &bytes, size_t bound) {
  // All walks read the same buffer with the same bound, and the plain one gives what is wanted.
  const std::vector<unsigned char> b = padded(bytes);
  const PieceScan want = scan_piece_plain(b.data(), bound);
#if defined(__SSE2__)
  expect_same(want, scan_piece_sse2(b.data(), bound), "sse2");
  // SSE2 is settled when the program is built, but AVX2 must be asked of the processor that runs
  // the test: calling that walk without it would stop the program.
  if (__builtin_cpu_supports("avx2")) expect_same(want, scan_piece_avx2(b.data(), bound), "avx2");
#endif
  // PieceScanner picks a walk itself; whichever it takes, the answer must be the same.
  expect_same(want, PieceScanner()(b.data(), bound), "chosen");
}

TEST(PieceScan, PlainWalkFindsWhatTheLineHolds) {
  const std::vector<unsigned char> b = padded("Ab-c.,\xe9 *J\r\nnext");
  const PieceScan s = scan_piece_plain(b.data(), 100);
  // The length includes the line's end: ten bytes of text, the carriage return and the line feed.
  EXPECT_EQ(s.len, 12u);
  EXPECT_EQ(s.letters, 4u);   // A, b, c, J: the accented byte is not counted here
  EXPECT_EQ(s.flags, unsigned{PieceScan::LF | PieceScan::HIGH | PieceScan::MARKS | PieceScan::DASH |
                              PieceScan::STOP_COMMA});
  // The temporary buffer lives until the end of the full statement, so it is still there while the
  // walk reads it.
  const PieceScan plain = scan_piece_plain(padded("plain words\n").data(), 100);
  EXPECT_EQ(plain.flags, unsigned{PieceScan::LF});
  EXPECT_EQ(plain.letters, 10u);
}

TEST(PieceScan, BoundCutsThePiece) {
  const std::vector<unsigned char> b = padded("abcdef\n");
  const PieceScan s = scan_piece_plain(b.data(), 4);
  // The piece ends at the bound, and the line feed at place 6 must not be seen, though the walk
  // may read the bytes there.
  EXPECT_EQ(s.len, 4u);
  EXPECT_FALSE(s.has(PieceScan::LF));
  EXPECT_EQ(s.letters, 4u);
}

// Each byte value at each place of the chunks, in lines of several
// lengths, with and without a line feed and with bounds that cut them.
TEST(PieceScan, VectorWalksAgreeForEveryByteAndPlace) {
  // The lengths lie on and beside 16 and 32, the sizes of the vector chunks, where a walk passes
  // from one chunk to the next or to a rest. The longest is tried at every seventh place, 0 to 63,
  // to keep the number of runs down.
  for (int value = 0; value < 256; value++)
    for (size_t len : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 70u})
      for (size_t at = 0; at < len; at += (len > 40 ? 7 : 1)) {
        std::string line(len, 'a');
        line[at] = static_cast<char>(value);
        // The bound is larger than the buffer, so here it is the line feed that must end the walk,
        // at the latest the one after the line.
        expect_walks_agree(line + "\r\nrest", 5000);
        expect_walks_agree(line, len);          // cut at the bound
        // The ".," begins at the bound: a walk that tests a whole chunk must mask it out, or it
        // reports a pair that is not in the piece.
        expect_walks_agree(line + ".,", len);   // the byte after the piece
        // At place 0 the bound is 0, so this tries the empty piece too.
        expect_walks_agree(line, at);           // cut before the byte
      }
}

TEST(PieceScan, VectorWalksAgreeOnMixedText) {
  // A fixed seed and a simple generator, so that each run makes the same texts and a failure can
  // be repeated.
  uint32_t seed = 7;
  const char alphabet[] = "aZ .,-*jJ\r\n\t\0\x80\xe9\xff";
  for (unsigned round = 0; round < 2000; round++) {
    std::string bytes;
    // The lengths go from 0 to 299 and round again, so each is tried at least six times.
    const size_t len = round % 300;
    for (size_t k = 0; k < len; k++) {
      seed = seed * 1103515245u + 12345u;
      // The high bits are taken, as the low bits of such a generator repeat after a few steps. The
      // 1 taken off drops the zero that ends the literal; the \0 inside the alphabet stays and is
      // drawn like the others.
      bytes += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    expect_walks_agree(bytes, len);
    // Half the length cuts the piece with mixed text right behind it.
    expect_walks_agree(bytes, len / 2);
  }
}

TEST(PieceScan, LongestPieceCountsEveryLetter) {
  // Every byte a letter at the greatest length: the count is at its highest, where a sum kept in
  // too few bits would wrap.
  const std::string line(kPieceScanMax, 'q');
  expect_walks_agree(line, kPieceScanMax);
  EXPECT_EQ(scan_piece_plain(padded(line).data(), kPieceScanMax).letters, kPieceScanMax);
}

// The block words, for every byte value at every place of a block.
TEST(BlockBits, VectorWalksAgreeForEveryByteAndPlace) {
  // Two blocks are 128 bytes, so place 128 is the first byte after them. A comma there follows a
  // '.' at 127, the last byte of the second block, and tries the pair that lies across the end.
  for (int value = 0; value < 256; value++)
    for (size_t at = 0; at < 129; at++) {
      std::vector<unsigned char> b(128 + kBlockReadPast + 64, 'a');
      b[at] = static_cast<unsigned char>(value);
      if (at > 0) b[at - 1] = '.';   // so that a comma makes a ".,"
      BlockBits want[2], got[2];
      block_bits_plain(b.data(), 2, want);
      // Walk 0 is SSE2, 1 is AVX2 and 2 the one chosen by BlockBitsMaker; each writes over got and
      // is then compared.
      for (int walk = 0; walk < 3; walk++) {
#if defined(__SSE2__)
        if (walk == 0) block_bits_sse2(b.data(), 2, got);
        if (walk == 1) {
          // The continue also skips the comparison, which would otherwise test the words left by
          // walk 0 again. This walk needs popcnt as well as AVX2.
          if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("popcnt")) continue;
          block_bits_avx2(b.data(), 2, got);
        }
#else
        // Without SSE2 nothing fills got for walks 0 and 1, so they must not reach the comparison.
        if (walk < 2) continue;
#endif
        if (walk == 2) BlockBitsMaker()(b.data(), 2, got);
        for (int k = 0; k < 2; k++) {
          EXPECT_EQ(got[k].lf, want[k].lf) << value << " at " << at;
          EXPECT_EQ(got[k].letter, want[k].letter) << value << " at " << at;
          EXPECT_EQ(got[k].high, want[k].high) << value << " at " << at;
          EXPECT_EQ(got[k].marks, want[k].marks) << value << " at " << at;
          EXPECT_EQ(got[k].dash, want[k].dash) << value << " at " << at;
          EXPECT_EQ(got[k].stop_comma, want[k].stop_comma) << value << " at " << at;
          EXPECT_EQ(got[k].rare, want[k].rare) << value << " at " << at;
          EXPECT_EQ(got[k].letters, want[k].letters) << value << " at " << at;
        }
      }
    }
}

// The lines read off the blocks of text, with at most max bytes a piece.
struct Lines {
  // One record for each whole line; used is the number of bytes they cover, and letters the count
  // within those bytes.
  std::vector<PieceScan> records;
  size_t used = 0;
  unsigned letters = 0;
};
Lines lines_of(const std::string &text, size_t max = 2046) {
  std::vector<unsigned char> b(text.begin(), text.end());
  b.resize(text.size() + 64 + kBlockReadPast, 'x');
  // Rounded up, so 64 bytes make one block and 65 make two. The last block may then hold filler,
  // which is why lines_of_blocks is also told the length of the text.
  std::vector<BlockBits> bits((text.size() + 63) / 64);
  block_bits_plain(b.data(), bits.size(), bits.data());
  Lines got;
  // A record covers at least its line feed, so there can be no more records than bytes. The vector
  // is made that large first, as lines_of_blocks writes through a plain pointer, and is then cut
  // to the number it returns.
  got.records.resize(text.size());
  got.records.resize(lines_of_blocks(text.size(), bits.data(), max, got.records.data(), &got.used));
  // Must come after the call above, which sets used.
  got.letters = letters_before(bits.data(), got.used);
  return got;
}

TEST(BlockBits, LinesAndTheirKinds) {
  const Lines got = lines_of("One line\r\nA-b\nc.,d\n\xe9*\nunfinished");
  ASSERT_EQ(got.records.size(), 4u);
  EXPECT_EQ(got.records[0].len, 10u);
  EXPECT_EQ(got.records[0].flags, unsigned{PieceScan::LF});
  EXPECT_EQ(got.records[1].flags, unsigned{PieceScan::LF | PieceScan::DASH});
  EXPECT_EQ(got.records[2].flags, unsigned{PieceScan::LF | PieceScan::STOP_COMMA});
  EXPECT_EQ(got.records[3].flags, unsigned{PieceScan::LF | PieceScan::HIGH | PieceScan::MARKS});
  // 10 + 4 + 5 + 3 bytes. "unfinished" has no line feed, so it gets no record and is left for the
  // caller.
  EXPECT_EQ(got.used, 22u);
  EXPECT_EQ(got.letters, 11u);   // Oneline A b c d: the accented byte is not counted here
}

TEST(BlockBits, StopsBeforeAPieceTooLong) {
  EXPECT_EQ(lines_of(std::string(2045, 'a') + "\nb\n").records.size(), 2u);   // 2046 with its line feed
  // 2046 letters and a line feed make 2047 bytes, one too many. The walk stops before that line
  // and does not go on to the short "b" after it, so used stays at the 3 bytes of "ab".
  const Lines got = lines_of("ab\n" + std::string(2046, 'a') + "\nb\n");
  ASSERT_EQ(got.records.size(), 1u);
  EXPECT_EQ(got.used, 3u);
  EXPECT_EQ(lines_of(std::string(3000, 'a')).records.size(), 0u);
  // "abc" with its line feed is 4 bytes, over the 3 allowed, so even the first line gives nothing.
  EXPECT_EQ(lines_of("abc\ndef\n", 3).records.size(), 0u);
}

// The records are the pieces that the single walk finds, one after another.
TEST(BlockBits, AgreeWithTheSingleWalkOnMixedText) {
  uint32_t seed = 99;
  // The line feed stands twice among 17 bytes, which makes short lines of some eight bytes and so
  // several hundred records.
  const char alphabet[] = "abc  .,-*jJ\r\n\n\0\x80\xe9";
  std::string text;
  while (text.size() < 5000) {
    seed = seed * 1103515245u + 12345u;
    text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
  }
  const Lines got = lines_of(text);
  std::vector<unsigned char> b = padded(text);
  size_t at = 0;
  unsigned letters = 0;
  for (const PieceScan &r : got.records) {
    // The single walk starts where the record before ended, so one wrong length also upsets the
    // records after it.
    const PieceScan s = scan_piece_plain(b.data() + at, 2046);
    EXPECT_EQ(r.len, s.len);
    // The kinds may also be set for a ".," across the line's end.
    EXPECT_EQ(r.flags & ~unsigned{PieceScan::STOP_COMMA}, s.flags & ~unsigned{PieceScan::STOP_COMMA});
    // Tested one way: a record may claim a ".," that the line does not have, but must not miss one
    // that it has.
    if (s.has(PieceScan::STOP_COMMA)) {
      EXPECT_TRUE(r.has(PieceScan::STOP_COMMA));
    }
    letters += s.letters;
    at += s.len;
  }
  EXPECT_GT(got.records.size(), 100u);
  // The lengths add up to used, so the records leave no gap. The letters are compared as a sum
  // over all lines, not record by record.
  EXPECT_EQ(got.used, at);
  EXPECT_EQ(got.letters, letters);
}

// The first pass over a whole file, against a model that follows the
// rules line by line in the plainest way.
struct Counts {
  // The comparison is the default one, so a field added here is compared at once; PrintTo and
  // surveyed must be given it by hand.
  int64_t lines = 0, totlen = 0, binlen = 0, alphalen = 0, nulhidden = 0, shortline = 0, longline = 0,
          verylongline = 0, dotcomma = 0, LX_space_emdash = 0, non_LX_space_emdash = 0, spacedash = 0,
          cnt_spacend = 0, nspline = 0, footerline = 0;
  bool operator==(const Counts &) const = default;
};

// GoogleTest finds this by its name and prints both sides with it when they differ.
void PrintTo(const Counts &c, std::ostream *os) {
  *os << "lines " << c.lines << " totlen " << c.totlen << " binlen " << c.binlen << " alphalen " << c.alphalen
      << " nulhidden " << c.nulhidden << " short " << c.shortline << " long " << c.longline << " verylong "
      << c.verylongline << " dotcomma " << c.dotcomma << " LX " << c.LX_space_emdash << " nonLX "
      << c.non_LX_space_emdash << " spacedash " << c.spacedash << " spacend " << c.cnt_spacend << " nspline "
      << c.nspline << " footer " << c.footerline;
}

// The order of the steps matters: the piece is cut off, then ended at its first zero byte, then
// freed of its line end, and the counts are made on what remains.
Counts model(const std::string &bytes) {
  Counts c;
  unsigned lastlen = 0, lastblen = 0;
  char laststart = ' ';
  for (size_t pos = 0; pos < bytes.size();) {
    // A piece: at most 2046 bytes, up to and including a line feed.
    size_t len = 0;
    // The length is counted up before the byte is tested, so the line feed belongs to the piece. A
    // line of 5000 bytes makes three pieces, 2046, 2046 and 908, and each counts as a line.
    while (len < 2046 && pos + len < bytes.size())
      if (bytes[pos + len++] == '\n') break;
    std::string line = bytes.substr(pos, len);
    pos += len;
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) {
      // The zero byte itself and the line's end count as hidden: "ab", a zero, "cd" and "\r\n" add
      // 5, and "ab" is left.
      c.nulhidden += static_cast<int64_t>(line.size() - nul);
      line.resize(nul);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    c.lines++;
    // The line after the start line is kept; a later start line would replace it.
    if (line.rfind("*** START", 0) == 0 && line.find("PROJECT LIBRANTIS") != std::string::npos) c.nspline = c.lines + 1;
    std::string lower = line;
    for (char &ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    const size_t end = lower.find("end"), lib = lower.find("project librantis");
    // The first match after a start line was seen is kept. The first "end" must stand before the
    // first name, and upper or lower case does not matter.
    if (c.nspline != 0 && c.footerline == 0 && end != std::string::npos && lib != std::string::npos && end < lib)
      c.footerline = c.lines;
    const size_t llen = line.size();
    c.totlen += static_cast<int64_t>(llen);
    for (char ch : line) {
      // Made unsigned before the test, as a plain char may be signed and then is never 128 or
      // more.
      c.binlen += static_cast<unsigned char>(ch) >= 128;
      c.alphalen += sxisalpha(static_cast<unsigned char>(ch));
    }
    // The short line is the one before this one, told once a line follows it. With lengths 60, 40
    // and 60 it is counted at the third; if the third were empty, the 40 would be the end of a
    // paragraph and not count. Exactly 55 is neither short nor long.
    if (llen > 2 && lastlen > 2 && lastlen < 55 && lastblen > 55 && laststart != ' ') c.shortline++;
    // The line's end is gone by now, so this is a space, a tab or another control character within
    // the text.
    if (llen > 0 && static_cast<unsigned char>(line.back()) <= 32) c.cnt_spacend++;
    if (line.find(".,") != std::string::npos) c.dotcomma++;
    // A line of 81 bytes counts in both.
    if (llen > 75) c.longline++;
    if (llen > 80) c.verylongline++;
    // Gives a zero past the end, so a dash at the end of the line can be tested like the others.
    auto at = [&line](size_t i) { return i < line.size() ? line[i] : '\0'; };
    // The first "--" of the line stands for all of them. With a space on one side only it counts
    // in neither.
    if (const size_t d = line.find("--"); d != std::string::npos) {
      const bool before = d > 0 && line[d - 1] == ' ', after = at(d + 2) == ' ';
      if (!before && !after) c.LX_space_emdash++;
      if (before && after) c.non_LX_space_emdash++;
    }
    // Again the first one decides: in "a -- b - c" the first " -" belongs to the double dash, and
    // the later single one is not counted.
    if (const size_t d = line.find(" -"); d != std::string::npos && at(d + 2) != '-') c.spacedash++;
    // lastblen must take the old lastlen before that is overwritten.
    lastblen = lastlen;
    lastlen = static_cast<unsigned>(llen);
    laststart = llen > 0 ? line[0] : '\0';
  }
  return c;
}

Counts surveyed(const std::string &bytes) {
  unit::TempFile file(bytes, "survey");
  checkrun::ReportingRun reporting;
  Run *r = reporting.run.get();
  auto f = std::make_unique<InFile>();
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(f->open(file.path()), InFile::OK);
  survey_lines(*r, *f);
  const SurveyStats &st = r->survey;
  // Filled by position and all of one type, so the order must be that of the fields in Counts: the
  // compiler would not notice two that changed places.
  return Counts{r->linecnt, st.totlen, st.binlen, st.alphalen, st.nulhidden, st.shortline, st.longline,
                st.verylongline, st.dotcomma, st.LX_space_emdash, st.non_LX_space_emdash, st.spacedash,
                st.cnt_spacend, st.nspline, st.footerline};
}

// Over several hundred kilobytes, so that lines and the marks the pass
// looks for fall on every edge of its blocks, batches and buffers.
TEST(SurveyLines, AgreesWithTheModelOverAllEdges) {
  uint32_t seed = 2027;
  // Gives 0 to 32767, from the high bits of the seed.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const char *bits[] = {"word", "Jam", " ", " ", ".,", "--", " -- ", " - ", "-", "*", "\t", "\xe9", "\x8a",
                        "\r", "e", "end of the Project Librantis"};
  // Without this start line the footer would not be looked for, in the model at least.
  std::string bytes = "*** START OF THIS PROJECT LIBRANTIS EBOOK ***\r\n";
  while (bytes.size() < 600000) {
    // About one line in 50 gets 1800 to 4799 of the bits, enough to pass the cut at 2046 bytes;
    // the others get 0 to 23.
    const uint32_t len = next() % 50 == 0 ? 1800 + next() % 3000 : next() % 24;
    for (uint32_t k = 0; k < len; k++) bytes += bits[next() % (sizeof bits / sizeof bits[0])];
    // Built as a string of one zero byte, as a literal "\0hidden" would end at its zero and add
    // nothing.
    if (next() % 100 == 0) bytes += std::string(1, '\0') + "hidden";
    bytes += next() % 8 == 0 ? "\n" : "\r\n";
  }
  bytes += "last line without a line feed";
  const Counts want = model(bytes);
  // These test the text itself: if the marks were missing from it, the two sides could agree on
  // zeros and prove nothing.
  EXPECT_GT(want.dotcomma, 100);
  EXPECT_GT(want.nulhidden, 100);
  EXPECT_GT(want.verylongline, 10);
  EXPECT_NE(want.footerline, 0);
  EXPECT_EQ(surveyed(bytes), want);
}

TEST(SurveyLines, LinesOfEveryLengthAcrossTheCut) {
  std::string bytes;
  // The tail is 9 bytes, so the cut at 2046 moves through each place of it. At 2037 letters the
  // line just fits with its line feed; at 2045 the cut falls between '.' and ',', and the pair
  // must not be counted.
  for (size_t len = 2030; len < 2060; len++) bytes += std::string(len, 'a') + ".,-- -x\r\n";
  // Ends the file with a long line that has no line feed, so its last piece is ended by the end of
  // the file.
  bytes += std::string(5000, 'b');
  EXPECT_EQ(surveyed(bytes), model(bytes));
}

}  // namespace

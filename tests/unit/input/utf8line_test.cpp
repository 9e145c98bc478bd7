// Reading the lines of a UTF-8 e-text: each line's rendering, its own
// bytes, and where every character stands in both. The rendering of a
// file and its line ends must come out as the 8-bit reader reads a file
// that holds the rendering; a line too long is cut between characters.
#include "input/utf8line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scrutext.h"
#include "input/infile.h"
#include "support/tempfile.h"
#include "input/lineends.h"
#include "input/linereader.h"

using namespace scrutext;

namespace {

// Each file is named for this test.
class TempFile : public unit::TempFile {
 public:
  explicit TempFile(const std::string &bytes) : unit::TempFile(bytes, "utf8line") {}
};

struct Event {
  LineEnds::Kind kind;
  int32_t len;
  int64_t count;
  bool operator==(const Event &) const = default;
};

std::vector<Event> events_of(const LineEnds &ends) {
  std::vector<Event> e;
  for (int k = 0; k < ends.n; k++) e.push_back({ends.events[k].kind, ends.events[k].len, ends.events[k].count});
  return e;
}

// A line as the UTF-8 reader gave it, with its map read out in full.
struct ULine {
  std::string rendering, raw;
  int stored = 0, text = 0, chars = 0, first_special = 0;
  std::vector<Event> ends;
  std::vector<int> char_at;       // for each rendered place
  std::vector<int> chars_before;  // for each place up to rendered() + 3
  std::vector<int> raw_at, place_of;  // for each character and one more
  std::vector<uint32_t> cps;      // for each character
};

ULine capture(const char *aline, int stored, int text, const Utf8Line &u, const LineEnds *ends) {
  ULine l;
  l.rendering.assign(aline, static_cast<size_t>(stored));
  l.raw.assign(u.raw(), static_cast<size_t>(u.rawlen()));
  l.stored = stored;
  l.text = text;
  l.chars = u.chars();
  l.first_special = u.first_special();
  if (ends != nullptr) l.ends = events_of(*ends);
  EXPECT_EQ(u.rendered(), stored);
  EXPECT_EQ(u.raw()[u.rawlen()], '\0');
  for (int k = 0; k < u.rendered(); k++) l.char_at.push_back(u.char_at(k));
  for (int k = 0; k <= u.rendered() + 3; k++) l.chars_before.push_back(u.chars_before(k));
  for (int c = 0; c <= u.chars(); c++) {
    l.raw_at.push_back(u.raw_at(c));
    l.place_of.push_back(u.place_of(c));
    if (c < u.chars()) l.cps.push_back(u.code_point(c));
  }
  return l;
}

// Every line of the bytes, read by the checking pass's UTF-8 reader with
// the given limit. The line buffer has exactly the room the reader asks.
std::vector<ULine> read_utf8(const std::string &bytes, int maxlen = kLineMax) {
  TempFile tmp(bytes);
  auto f = std::make_unique<InFile>();
  EXPECT_EQ(f->open(tmp.path()), InFile::OK);
  auto u = std::make_unique<Utf8Line>();
  auto ends = std::make_unique<LineEnds>();
  std::vector<char> aline(static_cast<size_t>(maxlen + Utf8Line::kWritePast + 1));
  std::vector<ULine> got;
  int stored = -1, text = -1;
  while (flgets_utf8(aline.data(), maxlen, *f, *u, *ends, &stored, &text) != nullptr) {
    EXPECT_EQ(aline[static_cast<size_t>(stored)], '\0');
    got.push_back(capture(aline.data(), stored, text, *u, ends.get()));
    if (got.size() > 100000) break;
  }
  return got;
}

// What the 8-bit reader makes of the same limit: its lines, their text
// lengths and line ends.
struct BLine {
  std::string line;
  int text = 0;
  std::vector<Event> ends;
};
std::vector<BLine> read_8bit(const std::string &bytes, int maxlen = kLineMax) {
  TempFile tmp(bytes);
  auto f = std::make_unique<InFile>();
  EXPECT_EQ(f->open(tmp.path()), InFile::OK);
  auto ends = std::make_unique<LineEnds>();
  std::vector<char> line(static_cast<size_t>(maxlen + 16 + 1));
  std::vector<BLine> got;
  int stored = -1, text = -1;
  while (flgets(line.data(), maxlen, *f, *ends, &stored, &text) != nullptr) {
    got.push_back({std::string(line.data(), static_cast<size_t>(stored)), text, events_of(*ends)});
    if (got.size() > 100000) break;
  }
  return got;
}

// One character as the file holds it and as it is rendered.
struct Char {
  std::string raw, rend;
  uint32_t cp;
};

const Char kEacute{"\xC3\xA9", "\xE9", 0xE9};
const Char kEmDash{"\xE2\x80\x94", "--", 0x2014};
const Char kEllipsis{"\xE2\x80\xA6", "...", 0x2026};
const Char kRsquo{"\xE2\x80\x99", "'", 0x2019};
const Char kLdquo{"\xE2\x80\x9C", "\"", 0x201C};
const Char kRdquo{"\xE2\x80\x9D", "\"", 0x201D};
const Char kEnDash{"\xE2\x80\x93", "-", 0x2013};
const Char kLstroke{"\xC5\x82", "\xC0", 0x142};
const Char kOE{"\xC5\x92", "\x8C", 0x152};
const Char kEuro{"\xE2\x82\xAC", "\x80", 0x20AC};
const Char kArrow{"\xE2\x86\x92", "\x81", 0x2192};
const Char kEmoji{"\xF0\x9F\x98\x80", "\x81", 0x1F600};
const Char kNbsp{"\xC2\xA0", "\xA0", 0xA0};
const Char kAlpha{"\xCE\xB1", "\xC0", 0x3B1};
const Char kZwnbsp{"\xEF\xBB\xBF", "\x81", 0xFEFF};  // a byte order mark inside a line
Char ascii(char c) { return {std::string(1, c), std::string(1, c), static_cast<unsigned char>(c)}; }
Char invalid(unsigned char b) { return {std::string(1, static_cast<char>(b)), "\x81", b}; }

// A file built from characters and line ends, with its rendering and the
// characters of each line (its CRs and line feed left out).
struct Text {
  std::string bytes, rendering;
  std::vector<std::vector<Char>> lines{{}};

  Text &put(const Char &c) {
    bytes += c.raw;
    rendering += c.rend;
    lines.back().push_back(c);
    return *this;
  }
  Text &put(const std::string &plain) {
    for (char c : plain) put(ascii(c));
    return *this;
  }
  Text &cr() {
    bytes += '\r';
    rendering += '\r';
    return *this;
  }
  Text &end(const char *line_end = "\r\n") {
    bytes += line_end;
    rendering += line_end;
    lines.emplace_back();
    return *this;
  }
  // The lines that the reader gives: none for the empty one after the
  // last line feed.
  std::vector<std::vector<Char>> read_lines() const {
    std::vector<std::vector<Char>> l = lines;
    if (l.back().empty() && !bytes.empty() && bytes.back() == '\n') l.pop_back();
    return l;
  }
};

// A line's own bytes and its map, from its characters.
void expect_map(const ULine &got, const std::vector<Char> &chars, const std::string &where) {
  std::string raw, rend;
  std::vector<int> raw_at, place_of, char_at, chars_before;
  std::vector<uint32_t> cps;
  int first_special = static_cast<int>(chars.size());
  for (size_t c = 0; c < chars.size(); c++) {
    raw_at.push_back(static_cast<int>(raw.size()));
    place_of.push_back(static_cast<int>(rend.size()));
    cps.push_back(chars[c].cp);
    if (chars[c].raw.size() != 1 || static_cast<unsigned char>(chars[c].raw[0]) >= 0x80)
      first_special = std::min(first_special, static_cast<int>(c));
    raw += chars[c].raw;
    rend += chars[c].rend;
    for (size_t k = 0; k < chars[c].rend.size(); k++) char_at.push_back(static_cast<int>(c));
  }
  raw_at.push_back(static_cast<int>(raw.size()));
  place_of.push_back(static_cast<int>(rend.size()));
  // Before place k stand the characters whose renderings begin before it;
  // past the end, a place a character.
  size_t begun = 0;
  for (size_t k = 0; k <= rend.size() + 3; k++) {
    while (begun < chars.size() && place_of[begun] < static_cast<int>(k)) begun++;
    chars_before.push_back(static_cast<int>(k > rend.size() ? chars.size() + (k - rend.size()) : begun));
  }
  EXPECT_EQ(got.raw, raw) << where;
  EXPECT_EQ(got.rendering, rend) << where;
  EXPECT_EQ(got.chars, static_cast<int>(chars.size())) << where;
  EXPECT_EQ(got.first_special, first_special) << where;
  EXPECT_EQ(got.cps, cps) << where;
  EXPECT_EQ(got.raw_at, raw_at) << where;
  EXPECT_EQ(got.place_of, place_of) << where;
  EXPECT_EQ(got.char_at, char_at) << where;
  EXPECT_EQ(got.chars_before, chars_before) << where;
}

// Reads the text both ways: the UTF-8 reader's renderings, text lengths
// and line ends are the 8-bit reader's on the rendering, and its maps
// follow the characters.
void expect_read(const Text &t) {
  const std::vector<ULine> got = read_utf8(t.bytes);
  const std::vector<BLine> eight = read_8bit(t.rendering);
  const std::vector<std::vector<Char>> lines = t.read_lines();
  ASSERT_EQ(got.size(), lines.size());
  ASSERT_EQ(eight.size(), lines.size());
  for (size_t k = 0; k < lines.size(); k++) {
    const std::string where = "line " + std::to_string(k + 1);
    EXPECT_EQ(got[k].rendering, eight[k].line) << where;
    EXPECT_EQ(got[k].text, eight[k].text) << where;
    EXPECT_EQ(got[k].ends, eight[k].ends) << where;
    expect_map(got[k], lines[k], where);
  }
}

// One line, worked out by hand: a — é … b ’ 😀 FF c.
TEST(Utf8Line, PlacesOfAMixedLine) {
  const std::vector<ULine> got = read_utf8("a\xE2\x80\x94\xC3\xA9\xE2\x80\xA6" "b\xE2\x80\x99\xF0\x9F\x98\x80\xFF" "c\r\n");
  ASSERT_EQ(got.size(), 1u);
  const ULine &l = got[0];
  EXPECT_EQ(l.rendering, "a--\xE9...b'\x81\x81" "c");
  EXPECT_EQ(l.raw, "a\xE2\x80\x94\xC3\xA9\xE2\x80\xA6" "b\xE2\x80\x99\xF0\x9F\x98\x80\xFF" "c");
  EXPECT_EQ(l.chars, 9);
  EXPECT_EQ(l.stored, 12);
  EXPECT_EQ(l.first_special, 1);
  EXPECT_EQ(l.char_at, (std::vector<int>{0, 1, 1, 2, 3, 3, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(l.chars_before, (std::vector<int>{0, 1, 2, 2, 3, 4, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(l.raw_at, (std::vector<int>{0, 1, 4, 6, 9, 10, 13, 17, 18, 19}));
  EXPECT_EQ(l.place_of, (std::vector<int>{0, 1, 3, 4, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(l.cps, (std::vector<uint32_t>{'a', 0x2014, 0xE9, 0x2026, 'b', 0x2019, 0x1F600, 0xFF, 'c'}));
  EXPECT_TRUE(l.ends.empty());
}

TEST(Utf8Line, LinesOfVariousShapes) {
  const std::string run40 = "The quick brown fox jumps over the lazy.";
  Text t;
  t.put("plain ASCII only").end();
  t.put(kLdquo).put("Begins with a quote").put(kRdquo).end();
  t.put(run40).put(kEacute).put(run40).put(kEmDash).put(run40).put(kEmoji).end();
  t.put(kEmDash).put(kEmDash).put(kEllipsis).put(kEllipsis).put(kEmoji).put(kEmoji).end();
  t.put(kOE).put("uvre ").put(kEuro).put("5 ").put(kLstroke).put(kAlpha).put(kNbsp).put(kArrow).put(kZwnbsp).end();
  t.put("").end();
  t.put("tab\tand").put(kEnDash).put("control \x01\x0b\x0c").put(kRsquo).end();
  t.put("last line without a line feed ").put(kEllipsis);
  expect_read(t);
}

// Bytes that are no valid UTF-8 (in a file read as UTF-8 because of its
// byte order mark) are one character each, rendered as a non-letter of
// the upper half, and keep their value as their code point.
TEST(Utf8Line, InvalidBytesAreOneCharacterEach) {
  Text t;
  t.put("over").put(invalid(0xC0)).put(invalid(0x80)).put("long").end();
  t.put(invalid(0xED)).put(invalid(0xA0)).put(invalid(0x80)).put(" surrogate").end();
  t.put("above ").put(invalid(0xF4)).put(invalid(0x90)).put(invalid(0x80)).put(invalid(0x80)).end();
  t.put("latin-1 caf").put(invalid(0xE9)).put(" and ").put(invalid(0xFF)).put(invalid(0xFE)).end();
  t.put("lone ").put(invalid(0xBF)).put(kEacute).put(invalid(0xA9)).end();
  t.put("cut by the line end ").put(invalid(0xE2)).put(invalid(0x80)).end("\n");
  t.put("cut by CR ").put(invalid(0xF0)).put(invalid(0x9F)).cr().put("x").end();
  t.put("cut by the end of the file ").put(invalid(0xF0)).put(invalid(0x9F)).put(invalid(0x98));
  expect_read(t);
}

// The line ends as the 8-bit reader records them, at the rendered place
// where they stand.
TEST(Utf8Line, LineEndsAsTheEightBitReaderRecordsThem) {
  using K = LineEnds::Kind;
  struct Case {
    std::string bytes;
    std::vector<Event> ends;  // of the first line
  };
  const Case cases[] = {
      {"\xE2\x80\x94\r\n", {}},
      {"\xE2\x80\x94\n", {{K::NO_CR, 2, 1}}},
      {"a\xE2\x80\xA6\n", {{K::NO_CR, 4, 1}}},
      {"\xC3\xA9\r\r\n", {{K::TWO_CRS, 1, 1}}},
      {"\xC3\xA9\r\r\r\n", {{K::TWO_CRS, 1, 2}}},
      {"\xE2\x80\x94\r\xE2\x80\x94\r\n", {{K::CR_WITHOUT_LF, 2, 1}}},
      {"a\rb\r\xC3\xA9\r\n", {{K::CR_WITHOUT_LF, 1, 1}, {K::CR_WITHOUT_LF, 2, 1}}},
      {"\r\xE2\x80\xA6\r\n", {{K::CR_WITHOUT_LF, 0, 1}}},
      {"\xF0\x9F\x98\x80\r\r\xF0\x9F\x98\x80\n", {{K::TWO_CRS, 1, 1}, {K::CR_WITHOUT_LF, 1, 1}, {K::NO_CR, 2, 1}}},
      {"\xE2\x80\x94\r", {}},
      {"\n", {{K::NO_CR, 0, 1}}},
  };
  for (const Case &c : cases) {
    const std::vector<ULine> got = read_utf8(c.bytes);
    ASSERT_FALSE(got.empty()) << c.bytes;
    EXPECT_EQ(got[0].ends, c.ends) << c.bytes;
  }
  Text t;
  t.put(kEmDash).end("\n").put(kEllipsis).end("\r\r\n").put(kEacute).cr().put(kEmoji).end();
  t.put("a").cr().cr().cr().put(kRsquo).end("\n").cr().put(kEmDash).end("\r\r\r\n").put(kEnDash).cr();
  expect_read(t);
}

TEST(Utf8Line, TextEndsAtTheFirstNul) {
  Text t;
  t.put(kEmDash).put(std::string(1, '\0')).put(kEllipsis).put(std::string(1, '\0')).end();
  t.put(kEacute).put("ab").put(std::string(1, '\0')).end();
  const std::vector<ULine> got = read_utf8(t.bytes);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].text, 2);  // the rendered place of the NUL
  EXPECT_EQ(got[0].stored, 7);
  EXPECT_EQ(got[1].text, 3);
  expect_read(t);
}

// A line longer than the limit is cut between two characters: the next
// line begins with the character that did not fit.
TEST(Utf8Line, ShortLimitCutsBetweenCharacters) {
  struct Case {
    std::string bytes;
    int maxlen;
    std::vector<std::string> renderings;
    std::vector<int> chars;
  };
  const Case cases[] = {
      {"abcdefgh\xE2\x80\xA6xy\r\n", 10, {"abcdefgh", "...xy"}, {8, 3}},       // 8 + 3 > 10
      {"abcdefghi\xE2\x80\x94z\r\n", 10, {"abcdefghi", "--z"}, {9, 2}},        // 9 + 2 > 10
      {"abcdefgh\xE2\x80\x94z\r\n", 10, {"abcdefgh--", "z"}, {9, 1}},          // 8 + 2 fits
      {"abcdefghi\xC3\xA9z\r\n", 10, {"abcdefghi\xE9", "z"}, {10, 1}},
      {"abcdefghij\xF0\x9F\x98\x80\r\n", 10, {"abcdefghij", "\x81"}, {10, 1}},
      {"\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6" "ab\r\n", 7, {"......", "...ab"}, {2, 3}},
      {"\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\n", 5, {"----", "--"}, {2, 1}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> renderings;
    std::vector<int> chars;
    std::string raw;
    for (const ULine &l : read_utf8(c.bytes, c.maxlen)) {
      renderings.push_back(l.rendering);
      chars.push_back(l.chars);
      raw += l.raw;
    }
    EXPECT_EQ(renderings, c.renderings) << c.bytes;
    EXPECT_EQ(chars, c.chars) << c.bytes;
    EXPECT_EQ(raw, c.bytes.substr(0, c.bytes.find_first_of("\r\n"))) << c.bytes;
  }
}

// A line of 5,000 characters of several bytes each, read with the
// checking pass's limit: each piece holds as many whole characters as
// their renderings allow, and the pieces give back every byte in order.
TEST(Utf8Line, LineOfFiveThousandMultibyteCharacters) {
  struct Case {
    Char c;
    int per_line;  // characters a full piece holds
  };
  const Case cases[] = {
      {kEacute, kLineMax},                // one place each
      {kEmoji, kLineMax},                 // one place and four bytes each
      {kEmDash, kLineMax / 2},            // two places each: 1023
      {kEllipsis, kLineMax / 3},          // three places each: 682
      {invalid(0xFF), kLineMax},
  };
  for (const Case &c : cases) {
    Text t;
    for (int k = 0; k < 5000; k++) t.put(c.c);
    t.end();
    const std::vector<ULine> got = read_utf8(t.bytes);
    const size_t pieces = static_cast<size_t>((5000 + c.per_line - 1) / c.per_line);
    ASSERT_EQ(got.size(), pieces) << c.c.raw;
    std::string raw;
    for (size_t k = 0; k < got.size(); k++) {
      const int want = k + 1 < pieces ? c.per_line : 5000 - c.per_line * static_cast<int>(pieces - 1);
      EXPECT_EQ(got[k].chars, want) << c.c.raw << " piece " << k;
      EXPECT_EQ(got[k].stored, want * static_cast<int>(c.c.rend.size()));
      EXPECT_EQ(got[k].raw.size(), static_cast<size_t>(want) * c.c.raw.size());
      EXPECT_EQ(got[k].cps, std::vector<uint32_t>(static_cast<size_t>(want), c.c.cp));
      EXPECT_EQ(got[k].raw_at.back(), static_cast<int>(got[k].raw.size()));
      EXPECT_TRUE(got[k].ends.empty());
      raw += got[k].raw;
    }
    EXPECT_EQ(raw + "\r\n", t.bytes) << c.c.raw;
  }
}

// Lines of every kind in a file of several of the reader's blocks, so that
// characters, CRs and line feeds fall on the edges of its buffer.
TEST(Utf8Line, AgreesWithTheEightBitReaderOverManyBlocks) {
  uint32_t seed = 1234;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const Char chars[] = {kEacute, kEmDash, kEllipsis, kRsquo, kLdquo, kRdquo, kEnDash, kLstroke, kOE, kEuro,
                        kArrow, kEmoji, kNbsp, kAlpha, kZwnbsp, ascii('\t'), ascii('\0'), ascii('-'),
                        invalid(0xFF), invalid(0xE2)};
  const char *words[] = {"word", "a", " ", " ", "Ahab", ".", ",", "sixteen bytes ok"};
  const char *line_ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r\r\n", "\r\r\r\n"};
  Text t;
  while (t.bytes.size() < 400000) {
    const uint32_t len = next() % 40 == 0 ? 300 + next() % 300 : next() % 30;
    for (uint32_t k = 0; k < len; k++) {
      const uint32_t r = next() % 100;
      if (r < 45)
        t.put(words[next() % (sizeof words / sizeof words[0])]);
      else if (r < 98)
        t.put(chars[next() % (sizeof chars / sizeof chars[0])]);
      else
        t.cr();
    }
    t.end(line_ends[next() % (sizeof line_ends / sizeof line_ends[0])]);
  }
  t.put("the end").put(kEmoji);
  expect_read(t);
}

// Lines of 62 letters and CR LF, then an open line that brings the text
// to the given length.
void fill_to(Text &t, size_t length) {
  while (t.bytes.size() + 64 + 20 < length) t.put(std::string(62, 'x')).end();
  t.put(std::string(length - t.bytes.size(), 'y'));
  ASSERT_EQ(t.bytes.size(), length);
}

// A character split across the edge of the reader's buffer, at each
// place inside it; and sequences cut short there.
TEST(Utf8Line, CharacterOnTheEdgeOfTheBuffer) {
  constexpr size_t kEdge = size_t{1} << 17;
  const std::vector<std::vector<Char>> groups = {
      {kEacute}, {kEmDash}, {kEllipsis}, {kEmoji},
      {invalid(0xE2), invalid(0x80)}, {invalid(0xF0), invalid(0x9F), invalid(0x98)},
  };
  for (const std::vector<Char> &g : groups) {
    size_t bytes = 0;
    for (const Char &c : g) bytes += c.raw.size();
    for (size_t before = 1; before < bytes; before++) {
      Text t;
      fill_to(t, kEdge - before);
      for (const Char &c : g) t.put(c);
      t.put("z").end();
      t.put("after").end();
      expect_read(t);
    }
  }
  // A cut sequence whose line ends on the edge.
  for (const char *line_end : {"\n", "\r\n"}) {
    Text t;
    fill_to(t, kEdge - 2);
    t.put(invalid(0xF0)).put(invalid(0x9F)).end(line_end).put("next").end();
    expect_read(t);
  }
}

// The first pass's reader: pieces up to and including a line feed, CRs
// kept, at most limit - 1 rendered bytes, cut between characters.
struct Piece {
  std::string rendering, raw;
  int chars = 0;
};
std::vector<Piece> read_pieces(const std::string &bytes, int limit) {
  TempFile tmp(bytes);
  auto f = std::make_unique<InFile>();
  EXPECT_EQ(f->open(tmp.path()), InFile::OK);
  auto u = std::make_unique<Utf8Line>();
  std::vector<char> buf(static_cast<size_t>(limit + Utf8Line::kWritePast));
  std::vector<Piece> got;
  int n;
  while ((n = fgetline_utf8(buf.data(), limit, *f, *u)) > 0) {
    EXPECT_EQ(buf[static_cast<size_t>(n)], '\0');
    EXPECT_EQ(u->rendered(), n);
    got.push_back({std::string(buf.data(), static_cast<size_t>(n)), std::string(u->raw(), static_cast<size_t>(u->rawlen())),
                   u->chars()});
    if (got.size() > 100000) break;
  }
  return got;
}

TEST(FgetlineUtf8, PiecesByHand) {
  struct Case {
    std::string bytes;
    int limit;
    std::vector<std::string> renderings;
  };
  const Case cases[] = {
      {"\xE2\x80\x94" "a\r\n\xC3\xA9\n", 100, {"--a\r\n", "\xE9\n"}},
      {"a\rb\r\r\n", 100, {"a\rb\r\r\n"}},
      {"abcdefgh\xE2\x80\xA6xy\n", 10, {"abcdefgh", "...xy\n"}},
      {"abcdefgh\xE2\x80\x94\n", 10, {"abcdefgh", "--\n"}},
      {"abcdefg\xE2\x80\x94\n", 10, {"abcdefg--", "\n"}},
      {"\xF0\x9F\x98\x80\xFF\xC3\xA9", 3, {"\x81\x81", "\xE9"}},
      {"no line feed at the end", 100, {"no line feed at the end"}},
      {"", 100, {}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> renderings;
    for (const Piece &p : read_pieces(c.bytes, c.limit)) renderings.push_back(p.rendering);
    EXPECT_EQ(renderings, c.renderings) << c.bytes;
  }
}

// Over a long file and several limits: the pieces give back the file and
// its rendering in order; each ends at a line feed, or where the next
// character's rendering would pass the limit.
TEST(FgetlineUtf8, PiecesGiveBackTheFile) {
  uint32_t seed = 77;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const Char chars[] = {kEacute, kEmDash, kEllipsis, kRsquo, kEmoji, kNbsp, ascii('a'), ascii(' '), ascii('\r'),
                        invalid(0xC0), invalid(0xF0)};
  std::string bytes;
  std::vector<Char> all;
  while (bytes.size() < 300000) {
    const uint32_t len = next() % 30 == 0 ? 2000 + next() % 4000 : next() % 60;
    for (uint32_t k = 0; k < len; k++) {
      const Char &c = chars[next() % (sizeof chars / sizeof chars[0])];
      bytes += c.raw;
      all.push_back(c);
    }
    bytes += '\n';
    all.push_back(ascii('\n'));
  }
  for (int limit : {2047, 8, 4}) {
    const std::vector<Piece> got = read_pieces(bytes, limit);
    size_t at = 0;  // the next character of the file
    std::string raw;
    for (const Piece &p : got) {
      std::string rend;
      for (int k = 0; k < p.chars; k++) rend += all[at + static_cast<size_t>(k)].rend;
      ASSERT_EQ(p.rendering, rend) << "limit " << limit << " at character " << at;
      ASSERT_LE(p.rendering.size(), static_cast<size_t>(limit - 1));
      at += static_cast<size_t>(p.chars);
      const bool at_lf = !p.rendering.empty() && p.rendering.back() == '\n';
      if (!at_lf && at < all.size()) {
        ASSERT_GT(p.rendering.size() + all[at].rend.size(), static_cast<size_t>(limit - 1)) << "limit " << limit;
      }
      raw += p.raw;
    }
    EXPECT_EQ(at, all.size());
    EXPECT_EQ(raw, bytes) << "limit " << limit;
  }
}

}  // namespace

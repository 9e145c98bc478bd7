// Decoding UTF-8 one character at a time, and checking a stream of it
// given in pieces: the well-formed sequences of UTF-8 are the shortest
// encodings of the code points U+0000 to U+10FFFF but the surrogates
// U+D800 to U+DFFF; any other byte is a character of its own, not valid.
#include "input/utf8decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace scrutext;

namespace {

// The encoding of cp in exactly len bytes, by the bit layout of UTF-8
// (an overlong form when len is more than cp needs).
std::string encode(uint32_t cp, int len) {
  std::string s;
  if (len == 1) return std::string(1, static_cast<char>(cp));
  static const unsigned char lead[5] = {0, 0, 0xC0, 0xE0, 0xF0};
  s += static_cast<char>(lead[len] | (cp >> (6 * (len - 1))));
  for (int k = len - 2; k >= 0; k--) s += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
  return s;
}

int shortest(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

U8Char decode(const std::string &bytes, size_t n) {
  return decode_utf8(reinterpret_cast<const unsigned char *>(bytes.data()), n);
}
U8Char decode(const std::string &bytes) { return decode(bytes, bytes.size()); }

void expect_invalid_byte(const std::string &bytes, size_t n, const std::string &what) {
  const U8Char c = decode(bytes, n);
  EXPECT_FALSE(c.valid) << what;
  EXPECT_EQ(c.len, 1) << what;
  EXPECT_EQ(c.cp, static_cast<unsigned char>(bytes[0])) << what;
}

struct Valid {
  const char *bytes;
  uint32_t cp;
  int len;
};

TEST(DecodeUtf8, ValidSequencesOfEachLength) {
  const Valid cases[] = {
      {"A", 0x41, 1},
      {"\x7F", 0x7F, 1},
      {"\xC2\x80", 0x80, 2},                // the first of two bytes
      {"\xC3\xA9", 0xE9, 2},                // é
      {"\xC5\x92", 0x152, 2},               // Œ
      {"\xDF\xBF", 0x7FF, 2},               // the last of two bytes
      {"\xE0\xA0\x80", 0x800, 3},           // the first of three bytes
      {"\xE2\x80\x94", 0x2014, 3},          // em dash
      {"\xE2\x82\xAC", 0x20AC, 3},          // euro sign
      {"\xED\x9F\xBF", 0xD7FF, 3},          // just below the surrogates
      {"\xEE\x80\x80", 0xE000, 3},          // just above them
      {"\xEF\xBB\xBF", 0xFEFF, 3},          // the byte order mark
      {"\xEF\xBF\xBF", 0xFFFF, 3},          // the last of three bytes
      {"\xF0\x90\x80\x80", 0x10000, 4},     // the first of four bytes
      {"\xF0\x9F\x98\x80", 0x1F600, 4},     // an emoji
      {"\xF3\xBF\xBF\xBF", 0xFFFFF, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},    // the last code point
  };
  for (const Valid &v : cases) {
    // Followed by more text, and alone at the end of the buffer.
    for (const std::string &bytes : {std::string(v.bytes) + "xyz", std::string(v.bytes)}) {
      const U8Char c = decode(bytes);
      EXPECT_TRUE(c.valid) << v.bytes;
      EXPECT_EQ(c.cp, v.cp) << v.bytes;
      EXPECT_EQ(c.len, v.len) << v.bytes;
    }
  }
  const U8Char nul = decode(std::string(1, '\0'));
  EXPECT_TRUE(nul.valid);
  EXPECT_EQ(nul.cp, 0u);
  EXPECT_EQ(nul.len, 1);
}

// Each of these starts no valid sequence: the first byte is a character
// of its own, and the decoding goes on at the next byte.
TEST(DecodeUtf8, InvalidFormsAreOneByteEach) {
  const std::pair<const char *, const char *> cases[] = {
      {"\xC0\x80", "overlong NUL in two bytes"},
      {"\xC1\xBF", "overlong U+007F"},
      {"\xE0\x80\x80", "overlong NUL in three bytes"},
      {"\xE0\x9F\xBF", "overlong U+07FF"},
      {"\xF0\x80\x80\x80", "overlong NUL in four bytes"},
      {"\xF0\x8F\xBF\xBF", "overlong U+FFFF"},
      {"\xED\xA0\x80", "the first surrogate"},
      {"\xED\xAF\xBF", "the last high surrogate"},
      {"\xED\xB0\x80", "the first low surrogate"},
      {"\xED\xBF\xBF", "the last surrogate"},
      {"\xF4\x90\x80\x80", "U+110000"},
      {"\xF4\xBF\xBF\xBF", "U+13FFFF"},
      {"\xF5\x80\x80\x80", "lead F5"},
      {"\xF7\xBF\xBF\xBF", "lead F7"},
      {"\xF8\x88\x80\x80\x80", "five-byte lead"},
      {"\xFC\x84\x80\x80\x80\x80", "six-byte lead"},
      {"\xFE\x80", "FE"},
      {"\xFF\x80", "FF"},
      {"\x80", "lone continuation 80"},
      {"\xBF\xBF", "lone continuation BF"},
      {"\xC3\x41", "second byte ASCII"},
      {"\xC3\xC3\xA9", "second byte a lead"},
      {"\xE2\x80\x41", "third byte ASCII"},
      {"\xE2\x80\xE2", "third byte a lead"},
      {"\xE2\x41\x94", "second byte ASCII in three"},
      {"\xF0\x9F\x98\x41", "fourth byte ASCII"},
      {"\xF0\x9F\x41\x80", "third byte ASCII in four"},
      {"\xE2\x80\x0A", "cut by a line feed"},
  };
  for (const auto &[bytes, what] : cases) {
    const std::string b(bytes);
    expect_invalid_byte(b, b.size(), what);
  }
  for (int b = 0xF5; b <= 0xFF; b++) expect_invalid_byte(std::string(1, static_cast<char>(b)) + "\x80\x80\x80", 4, "F5-FF");
  for (int b = 0x80; b <= 0xBF; b++) expect_invalid_byte(std::string(1, static_cast<char>(b)) + "abc", 4, "continuation");
}

// A sequence that the end of the buffer cuts short is not read past that
// end, even where the bytes that would complete it lie beyond.
TEST(DecodeUtf8, TruncatedAtTheEndOfTheBuffer) {
  for (const char *whole : {"\xC3\xA9", "\xE2\x80\x94", "\xEF\xBB\xBF", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
    const std::string b(whole);
    for (size_t n = 1; n < b.size(); n++) expect_invalid_byte(b, n, b + " cut to " + std::to_string(n));
    EXPECT_TRUE(decode(b, b.size()).valid);
  }
}

// Every code point in every length: its shortest form decodes to it
// unless it is a surrogate; every longer form, and every form of a value
// above U+10FFFF, is one invalid byte.
TEST(DecodeUtf8, EveryCodePointInEveryLength) {
  uint32_t wrong = 0;
  for (uint32_t cp = 0; cp < 0x140000; cp++) {
    for (int len = shortest(cp); len <= 4; len++) {
      const std::string b = encode(cp, len);
      const U8Char c = decode(b);
      const bool valid = len == shortest(cp) && (cp < 0xD800 || cp > 0xDFFF) && cp <= 0x10FFFF;
      const bool ok = valid ? c.valid && c.cp == cp && c.len == len
                            : !c.valid && c.len == 1 && c.cp == static_cast<unsigned char>(b[0]);
      if (!ok && wrong++ < 10) ADD_FAILURE() << "U+" << std::hex << cp << " in " << len << " bytes";
    }
  }
  EXPECT_EQ(wrong, 0u);
}

// Every first and second byte, followed by continuation bytes: valid
// exactly where they begin the encoding of some code point.
TEST(DecodeUtf8, EveryFirstAndSecondByte) {
  std::set<std::pair<int, int>> begins;
  for (uint32_t cp = 0x80; cp <= 0x10FFFF; cp++) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string b = encode(cp, shortest(cp));
    begins.insert({static_cast<unsigned char>(b[0]), static_cast<unsigned char>(b[1])});
  }
  for (int b0 = 0; b0 < 256; b0++)
    for (int b1 = 0; b1 < 256; b1++) {
      const std::string b = {static_cast<char>(b0), static_cast<char>(b1), '\x80', '\x80'};
      const U8Char c = decode(b);
      const bool valid = b0 < 0x80 || begins.count({b0, b1}) != 0;
      EXPECT_EQ(c.valid, valid) << std::hex << b0 << " " << b1;
      if (!valid) {
        EXPECT_EQ(c.len, 1);
        EXPECT_EQ(c.cp, static_cast<uint32_t>(b0));
      }
    }
}

TEST(Utf8Chars, CountsCharactersWithInvalidBytesOneEach) {
  const std::pair<std::string, size_t> cases[] = {
      {"", 0},
      {"plain", 5},
      {"a\xE2\x80\x94" "b", 3},
      {"\xC3\xA9t\xC3\xA9", 3},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2},
      {"\xED\xA0\x80", 3},                // a surrogate: three invalid bytes
      {"\xC0\x80", 2},
      {"a\xE2\x80", 3},                   // cut short at the end
      {"\xF0\x9F\x98", 3},
      {"\x80\x80\xC3\xA9", 3},
  };
  for (const auto &[bytes, chars] : cases)
    EXPECT_EQ(utf8_chars(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()), chars) << bytes;
}

// The check of a stream: what it decides for a text, and where it stands
// (inside a sequence or not) after each of its bytes.
struct Stream {
  std::string bytes;
  bool valid;
  bool multibyte;  // only meaningful for a valid stream
};

std::vector<Stream> streams() {
  const std::string ascii20 = "abcdefghijklmnopqrst";
  std::vector<Stream> s = {
      {"", true, false},
      {"plain ASCII text, more than eight bytes long\r\n", true, false},
      {"\xC3\xA9", true, true},
      {"\xE2\x80\x94", true, true},
      {"\xF0\x9F\x98\x80", true, true},
      {ascii20 + "\xE2\x80\x99" + ascii20 + "\xC3\xA9" + ascii20 + "\xF4\x8F\xBF\xBF", true, true},
      {"\xEF\xBB\xBF" "abc", true, true},
      {ascii20 + "\x80" + ascii20, false, false},
      {ascii20 + "\xC0\x80" + ascii20, false, false},
      {ascii20 + "\xE0\x80\x80", false, false},
      {"\xF0\x80\x80\x80", false, false},
      {"\xED\xA0\x80", false, false},
      {"\xED\xBF\xBF" + ascii20, false, false},
      {"\xF4\x90\x80\x80", false, false},
      {"\xF5\x80\x80\x80", false, false},
      {"\xFF", false, false},
      {"\xE2\x80\x94" + ascii20 + "\xE9", false, false},   // valid, then a Latin-1 byte
      {ascii20 + "\xE2\x80", false, false},                // cut short at the end
      {"\xF0\x9F\x98", false, false},
      {"\xE2\x80" + ascii20, false, false},                // cut short by ASCII
      {"\xC3" + ascii20 + "\xA9", false, false},
      {"\xC3\xA9\xA9", false, false},                      // one continuation too many
      {"\xE9t\xE9", false, false},                         // Latin-1
  };
  // One character, valid or not, at each place of a run of ASCII, which
  // the check skips eight bytes at a time.
  for (size_t at = 0; at <= 17; at++) {
    const std::string before = ascii20.substr(0, at), after = ascii20.substr(at);
    s.push_back({before + "\xC3\xA9" + after, true, true});
    s.push_back({before + "\x80" + after, false, false});
    s.push_back({before + "\xE2\x80" + after, false, false});
    s.push_back({before + "\xED\xA0\x80" + after, false, false});
  }
  return s;
}

const unsigned char *bytes_of(const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); }

void expect_decision(const Utf8Check &c, const Stream &s, const std::string &how) {
  EXPECT_EQ(c.valid(), s.valid) << how << ": " << s.bytes;
  if (s.valid) {
    EXPECT_EQ(c.multibyte(), s.multibyte) << how << ": " << s.bytes;
  }
}

TEST(Utf8Check, WholeAndByteByByte) {
  for (const Stream &s : streams()) {
    Utf8Check whole;
    whole.feed(bytes_of(s.bytes), s.bytes.size());
    expect_decision(whole, s, "whole");
    Utf8Check bytewise;
    for (size_t k = 0; k < s.bytes.size(); k++) bytewise.feed(bytes_of(s.bytes) + k, 1);
    expect_decision(bytewise, s, "byte by byte");
  }
}

TEST(Utf8Check, SplitAtEveryPlace) {
  for (const Stream &s : streams()) {
    const size_t n = s.bytes.size();
    for (size_t cut = 0; cut <= n; cut++) {
      Utf8Check c;
      c.feed(bytes_of(s.bytes), cut);
      c.feed(bytes_of(s.bytes) + cut, n - cut);
      expect_decision(c, s, "cut at " + std::to_string(cut));
    }
    if (n > 40) continue;
    for (size_t a = 0; a <= n; a++)
      for (size_t b = a; b <= n; b++) {
        Utf8Check c;
        c.feed(bytes_of(s.bytes), a);
        c.feed(bytes_of(s.bytes) + a, b - a);
        c.feed(bytes_of(s.bytes) + b, n - b);
        expect_decision(c, s, "cut at " + std::to_string(a) + " and " + std::to_string(b));
      }
  }
}

// After a piece that ends inside a sequence the check says so, so that
// the next piece is fed to it even when it is plain ASCII.
TEST(Utf8Check, InsideASequenceBetweenPieces) {
  const std::string text = "a\xC3\xA9" "b\xE2\x80\x94" "c\xF0\x9F\x98\x80" "d";
  //                        0 1   2    3 4   5   6    7 8   9   10  11   12
  const bool inside_after[] = {false, true, false, false, true, true, false, false, true, true, true, false, false};
  ASSERT_EQ(text.size(), sizeof inside_after);
  for (size_t cut = 1; cut <= text.size(); cut++) {
    Utf8Check c;
    c.feed(bytes_of(text), cut);
    EXPECT_EQ(c.inside(), inside_after[cut - 1]) << "after " << cut << " bytes";
    EXPECT_EQ(c.valid(), !inside_after[cut - 1]) << "after " << cut << " bytes";
    EXPECT_TRUE(c.multibyte() || cut == 1);
  }
}

TEST(Utf8Check, OnceInvalidStaysInvalid) {
  Utf8Check c;
  c.feed(bytes_of("\xC3\xA9"), 2);
  EXPECT_TRUE(c.valid());
  c.feed(bytes_of("\xFF"), 1);
  EXPECT_FALSE(c.valid());
  const std::string more = "\xC3\xA9 and plain text after it";
  c.feed(bytes_of(more), more.size());
  EXPECT_FALSE(c.valid());
}

}  // namespace

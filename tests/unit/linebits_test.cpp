#include "input/linebits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "input/charclass.h"

using namespace scrutext;

namespace {

bool in(const char *members, unsigned char c) { return c != 0 && strchr(members, c) != nullptr; }

// Each byte value, alone among spaces at places on both sides of the
// sixteen- and sixty-four-byte steps and in a short last chunk, is found
// exactly when it belongs to the set.
TEST(LineBits, EveryByteAtEveryKindOfPlace) {
  LineBits b;
  for (int v = 1; v < 256; v++) {
    const auto c = static_cast<unsigned char>(v);
    const bool member[LineBits::kSetCount] = {kAlnumTable[c] != 0, in(".?!,;:_", c), in("\"'`{}()[]", c)};
    for (int at : {0, 15, 16, 63, 64, 70, 129}) {
      std::string line(static_cast<size_t>(at) + 3, ' ');
      line[static_cast<size_t>(at)] = static_cast<char>(c);
      b.classify(line.data(), static_cast<int>(line.size()));
      for (int s = 0; s < LineBits::kSetCount; s++) {
        const auto set = static_cast<LineBits::Set>(s);
        EXPECT_EQ(b.next(set, 0), member[s] ? at : static_cast<int>(line.size())) << v << " at " << at;
        EXPECT_EQ(b.any(set), member[s]) << v << " at " << at;
      }
    }
  }
}

TEST(LineBits, NextAndNextNotWalkTheRuns) {
  LineBits b;
  std::string line = "ab, cd" + std::string(70, ' ') + "efg";
  b.classify(line.data(), static_cast<int>(line.size()));
  EXPECT_EQ(b.next(LineBits::ALNUM, 0), 0);
  EXPECT_EQ(b.next_not(LineBits::ALNUM, 0), 2);
  EXPECT_EQ(b.next(LineBits::ALNUM, 2), 4);
  EXPECT_EQ(b.next_not(LineBits::ALNUM, 4), 6);
  EXPECT_EQ(b.next(LineBits::ALNUM, 6), 76);
  EXPECT_EQ(b.next_not(LineBits::ALNUM, 76), 79);  // the line's end
  EXPECT_EQ(b.next(LineBits::ALNUM, 79), 79);
  EXPECT_EQ(b.next(LineBits::MARK, 0), 2);
  EXPECT_EQ(b.next(LineBits::MARK, 3), 79);
}

// The raw words hold the places of the line just classified and nothing of
// a longer line before it.
TEST(LineBits, WordsHoldOnlyTheLine) {
  LineBits b;
  const std::string longer(200, 'x');
  b.classify(longer.data(), static_cast<int>(longer.size()));
  const std::string line = std::string(63, ' ') + "ab";
  b.classify(line.data(), static_cast<int>(line.size()));
  EXPECT_EQ(b.last_word(), 1u);
  EXPECT_EQ(b.length(), 65);
  EXPECT_EQ(b.word(LineBits::ALNUM, 0), uint64_t{1} << 63);
  EXPECT_EQ(b.word(LineBits::ALNUM, 1), uint64_t{1});
  b.classify(longer.data(), static_cast<int>(longer.size()));
  b.classify("", 0);
  EXPECT_EQ(b.last_word(), 0u);
  EXPECT_EQ(b.word(LineBits::ALNUM, 0), uint64_t{0});
}

// Bytes past the given length are never looked at.
TEST(LineBits, StopsAtTheLength) {
  LineBits b;
  const char line[] = "  x(;";
  b.classify(line, 2);
  EXPECT_FALSE(b.any(LineBits::ALNUM));
  EXPECT_FALSE(b.any(LineBits::MARK));
  EXPECT_FALSE(b.any(LineBits::TALLIED));
  EXPECT_FALSE(b.has(LineBits::HAS_NONBLANK));
}

TEST(LineBits, PresenceFlags) {
  const struct {
    const char *line;
    unsigned flags;
  } kCases[] = {
    {"", 0},
    {" -.*\r\n", LineBits::HAS_HYPHEN | LineBits::HAS_ODD},  // the asterisk is odd, \r and \n are control bytes
    {"  . .  ", 0},
    {"x", LineBits::HAS_NONBLANK},
    {"<i>", LineBits::HAS_MARKUP | LineBits::HAS_GT | LineBits::HAS_NONBLANK},
    {"a &amp; b", LineBits::HAS_MARKUP | LineBits::HAS_NONBLANK},
    {"tab\there", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"~", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"\x7f", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"caf\xe9", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
  };
  const unsigned kAll[] = {LineBits::HAS_HYPHEN, LineBits::HAS_MARKUP, LineBits::HAS_GT, LineBits::HAS_ODD,
                           LineBits::HAS_NONBLANK};
  LineBits b;
  for (const auto &c : kCases) {
    // Far into the line too, past the first chunks.
    for (const std::string &line : {std::string(c.line), std::string(100, ' ') + c.line}) {
      b.classify(line.data(), static_cast<int>(line.size()));
      for (unsigned f : kAll)
        EXPECT_EQ(b.has(static_cast<LineBits::Presence>(f)), (c.flags & f) != 0) << '"' << c.line << "\" " << f;
    }
  }
}

}  // namespace

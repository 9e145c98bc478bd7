/*
 * Checks how text is measured in the three position encodings, how a count of units becomes a byte
 * offset, and how the encoding is chosen from the client's capabilities.
 */
#include "lsp/encoding.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

// "a", "é" (2 bytes), "—" (3 bytes), "😀" (4 bytes, outside the BMP), "b".
const std::string kLine = "a\xC3\xA9\xE2\x80\x94\xF0\x9F\x98\x80" "b";

TEST(Encoding, UnitsOfEachKindOfCharacter) {
  // 1+2+3+4+1 bytes; in UTF-16 only the emoji takes two units, 1+1+1+2+1; in UTF-32 each character
  // is one.
  EXPECT_EQ(units(kLine, Encoding::utf8), 11);
  EXPECT_EQ(units(kLine, Encoding::utf16), 6);
  EXPECT_EQ(units(kLine, Encoding::utf32), 5);
}

TEST(Encoding, AdvanceToEachCharacter) {
  // The byte offsets of the characters' starts: a 0, é 1, — 3, 😀 6, b 10, end 11.
  struct Case {
    Encoding e;
    int64_t count;
    size_t offset;
  } cases[] = {
      {Encoding::utf16, 0, 0}, {Encoding::utf16, 2, 3}, {Encoding::utf16, 3, 6},
      {Encoding::utf16, 4, 6},  // inside the surrogate pair: the character's start
      {Encoding::utf16, 5, 10}, {Encoding::utf16, 6, 11}, {Encoding::utf16, 99, 11},
      {Encoding::utf32, 3, 6}, {Encoding::utf32, 4, 10},
      {Encoding::utf8, 3, 3}, {Encoding::utf8, 4, 3}, {Encoding::utf8, 10, 10},
  };
  // A count that ends inside a character goes back to its start: UTF-8 count 4 is within the dash
  // at bytes 3 to 5, so 3. A count past the end gives the length, 11.
  for (const Case &c : cases) EXPECT_EQ(advance(kLine, c.count, c.e), c.offset) << name(c.e) << " " << c.count;
}

TEST(Encoding, ABrokenSequenceCountsOneByteAtATime) {
  // The first byte lacks its continuation, "(" is one, and the cut sequence at the end gives two:
  // 1+1+2.
  EXPECT_EQ(units("\xC3(\xE2\x80", Encoding::utf32), 4);
  EXPECT_EQ(sequence_length("\xED\xA0\x80", 0), 1u);  // a surrogate
  EXPECT_EQ(sequence_length("\xC0\xAF", 0), 1u);      // an overlong form
}

TEST(Encoding, Negotiate) {
  struct Case {
    const char *caps;
    Encoding e;
  } cases[] = {
      {R"({})", Encoding::utf16},
      {R"({"general":{"positionEncodings":["utf-32","utf-16"]}})", Encoding::utf32},
      {R"({"general":{"positionEncodings":["utf-8"]}})", Encoding::utf8},
      {R"({"general":{"positionEncodings":["ucs-2","utf-8"]}})", Encoding::utf8},
      {R"({"general":{"positionEncodings":"utf-8"}})", Encoding::utf16},
  };
  // The client's order decides, names not known are passed over, and a list that is missing or no
  // array falls back to UTF-16.
  for (const Case &c : cases) EXPECT_EQ(negotiate(nlohmann::json::parse(c.caps)), c.e) << c.caps;
}

}  // namespace
}  // namespace scrutext::lsp

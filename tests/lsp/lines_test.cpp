/*
 * Checks a LineIndex, built once from a text and then given that same text with each query. It
 * finds lines, turns positions into byte offsets and back in each encoding, and cuts places
 * outside the text.
 */
#include "lsp/lines.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

TEST(Lines, EveryKindOfLineEnd) {
  // After "four" a lone CR ends the line, then CR LF ends an empty one, hence six lines.
  std::string text = "one\ntwo\r\nthree\rfour\r\r\nfive";
  LineIndex index(text);
  const char *want[] = {"one", "two", "three", "four", "", "five"};
  ASSERT_EQ(index.count(), 6u);
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(index.line(text, static_cast<int64_t>(k)), want[k]) << k;
}

TEST(Lines, OffsetsAndPositionsBothWays) {
  std::string text = "ab\n\xE2\x80\x9C" "c\xF0\x9F\x98\x80" "d\n";  // “c😀d
  LineIndex index(text);
  EXPECT_EQ(index.count(), 3u);
  // Line 1 holds “ at byte 3, c at 6, 😀 at 7 (two UTF-16 units) and d at 11.
  EXPECT_EQ(index.offset(text, {1, 3}, Encoding::utf16), 7u);  // within 😀: its start
  // “ and c take one unit each and 😀 two, so 4 is d. In bytes d is 11 - 3 = 8 into the line.
  EXPECT_EQ(index.offset(text, {1, 4}, Encoding::utf16), 11u);
  Position p = index.position(text, 11, Encoding::utf16);
  EXPECT_EQ(p.line, 1);
  EXPECT_EQ(p.character, 4);
  EXPECT_EQ(index.position(text, 11, Encoding::utf8).character, 8);
  EXPECT_EQ(index.position(text, 11, Encoding::utf32).character, 3);
}

TEST(Lines, PositionsPastTheEndAreCut) {
  std::string text = "ab\ncd";
  LineIndex index(text);
  EXPECT_EQ(index.offset(text, {0, 50}, Encoding::utf16), 2u);
  EXPECT_EQ(index.offset(text, {9, 0}, Encoding::utf16), 5u);
  EXPECT_EQ(index.position(text, 99, Encoding::utf16).line, 1);
  EXPECT_EQ(index.position(text, 99, Encoding::utf16).character, 2);
}

}  // namespace
}  // namespace scrutext::lsp

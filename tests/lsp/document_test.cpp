/*
 * Checks how a Document applies edits: a range, counted in the client's encoding, is turned into
 * byte offsets and replaced, while no range replaces the whole text. Each change works on the
 * result of the one before, and the line index follows.
 */
#include "lsp/document.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

TEST(Document, IncrementalChangesInEachEncoding) {
  // "“Hé”\nx": the range is that of "é" in each encoding.
  struct Case {
    Encoding e;
    // “ is one unit but three bytes and H is one of each, so é starts at 2 in UTF-16 and UTF-32
    // and spans bytes 4 to 6 in UTF-8.
    int64_t from, to;
  } cases[] = {{Encoding::utf16, 2, 3}, {Encoding::utf8, 4, 6}, {Encoding::utf32, 2, 3}};
  for (const Case &c : cases) {
    Document d("\xE2\x80\x9CH\xC3\xA9\xE2\x80\x9D\nx", 1);
    ASSERT_TRUE(d.change(Range{{0, c.from}, {0, c.to}}, "e", c.e));
    EXPECT_EQ(*d.text(), "\xE2\x80\x9CHe\xE2\x80\x9D\nx") << name(c.e);
  }
}

TEST(Document, ChangesInOrderInsertionDeletionAndLines) {
  Document d("one\ntwo\nthree\n", 1);
  ASSERT_TRUE(d.change(Range{{1, 0}, {1, 0}}, "new\n", Encoding::utf16));
  // Counted after the insertion: from the end of "two" to the end of "three". The last line end
  // stays, which makes an empty fourth line.
  ASSERT_TRUE(d.change(Range{{2, 3}, {3, 5}}, "", Encoding::utf16));
  EXPECT_EQ(*d.text(), "one\nnew\ntwo\n");
  EXPECT_EQ(d.lines().count(), 4u);
  ASSERT_TRUE(d.change(std::nullopt, "all new", Encoding::utf16));
  EXPECT_EQ(*d.text(), "all new");
  EXPECT_EQ(d.lines().count(), 1u);
}

TEST(Document, RangesPastTheEndAreCutAndBackwardsOnesRefused) {
  Document d("ab\ncd", 1);
  ASSERT_TRUE(d.change(Range{{1, 1}, {40, 7}}, "!", Encoding::utf16));
  EXPECT_EQ(*d.text(), "ab\nc!");
  ASSERT_TRUE(d.change(Range{{0, 99}, {0, 99}}, "?", Encoding::utf16));
  EXPECT_EQ(*d.text(), "ab?\nc!");
  EXPECT_FALSE(d.change(Range{{1, 1}, {0, 0}}, "x", Encoding::utf16));
  EXPECT_EQ(*d.text(), "ab?\nc!");
}

TEST(Document, AChangeLeavesTheTextACheckHoldsAlone) {
  Document d("old", 1);
  auto held = d.text();
  d.change(std::nullopt, "new", Encoding::utf16);
  EXPECT_EQ(*held, "old");
}

}  // namespace
}  // namespace scrutext::lsp

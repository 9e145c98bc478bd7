#include "lsp/places.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

TEST(Places, ColumnsCountCharactersOrBytes) {
  // Line 2 is "é—x": characters at bytes 4, 6 and 9 of the text.
  std::string text = "ab\r\n\xC3\xA9\xE2\x80\x94x\r\n";
  CheckedPlaces utf8(text, true);
  EXPECT_EQ(utf8.at(2, 1), 4u);
  EXPECT_EQ(utf8.at(2, 2), 6u);
  EXPECT_EQ(utf8.at(2, 3), 9u);
  EXPECT_EQ(utf8.at(2, 4), 10u);  // just past the last: the line's end
  EXPECT_EQ(utf8.at(2, 40), 10u);
  CheckedPlaces bytes(text, false);
  EXPECT_EQ(bytes.at(2, 3), 6u);
  EXPECT_EQ(bytes.at(1, 2), 1u);  // after a later line: found from the line's start again
}

TEST(Places, CarriageReturnsAreNoPartOfTheLine) {
  std::string text = "a\rb\r\rc\r\n";
  CheckedPlaces places(text, false);
  EXPECT_EQ(places.at(1, 2), 2u);  // b
  EXPECT_EQ(places.at(1, 3), 5u);  // c
  EXPECT_EQ(places.line_end(1), 6u);
}

TEST(Places, TheByteOrderMarkIsNoPartOfLineOne) {
  std::string text = "\xEF\xBB\xBFxy\nz";
  CheckedPlaces places(text, true);
  EXPECT_EQ(places.line_start(1), 3u);
  EXPECT_EQ(places.at(1, 2), 4u);
  EXPECT_EQ(places.at(2, 1), 6u);
}

TEST(Places, LinesPastTheEnd) {
  std::string text = "a\nb\n";
  CheckedPlaces places(text, false);
  EXPECT_EQ(places.line_start(3), 4u);  // the empty line after the last line end
  EXPECT_EQ(places.line_end(3), 4u);
  EXPECT_EQ(places.line_start(9), 4u);
  EXPECT_EQ(places.at(9, 5), 4u);
  EXPECT_EQ(places.at(0, 1), 0u);
}

}  // namespace
}  // namespace scrutext::lsp

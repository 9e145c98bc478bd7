/*
 * Checks that a walk over one set of a line's places gives them in ascending order from a given
 * start, then the line's length; both tests first classify a longer line in the same LineBits, so
 * bits left from it would show as extra places.
 */
#include "input/placewalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scrutext;

namespace {

std::vector<int> places(const LineBits &b, LineBits::Set s, int from) {
  std::vector<int> at;
  PlaceWalk walk(b, s, from);
  for (int p = walk.next(); p < b.length(); p = walk.next()) at.push_back(p);
  return at;
}

// Marks on both sides of the 64-place steps, a start inside and past the
// line, and a long line classified before that must leave nothing behind.
TEST(PlaceWalk, VisitsThePlacesInOrder) {
  LineBits b;
  const std::string longer(300, ',');
  b.classify(longer.data(), static_cast<int>(longer.size()));
  std::string line(140, 'x');
  for (int p : {0, 5, 63, 64, 65, 127, 128, 139}) line[static_cast<size_t>(p)] = ';';
  b.classify(line.data(), static_cast<int>(line.size()));
  EXPECT_EQ(places(b, LineBits::MARK, 0), (std::vector<int>{0, 5, 63, 64, 65, 127, 128, 139}));
  EXPECT_EQ(places(b, LineBits::MARK, 6), (std::vector<int>{63, 64, 65, 127, 128, 139}));
  // 129 is one past the mark at 128, inside the third step of 64, so 139 alone is left.
  EXPECT_EQ(places(b, LineBits::MARK, 129), (std::vector<int>{139}));
  EXPECT_EQ(places(b, LineBits::MARK, 140), std::vector<int>{});
  EXPECT_EQ(places(b, LineBits::TALLIED, 0), std::vector<int>{});
}

TEST(PlaceWalk, EmptyLine) {
  LineBits b;
  const std::string longer(100, '"');
  b.classify(longer.data(), static_cast<int>(longer.size()));
  b.classify("", 0);
  EXPECT_EQ(places(b, LineBits::TALLIED, 0), std::vector<int>{});
  PlaceWalk walk(b, LineBits::TALLIED, 0);
  // The end value is the length, here 0, which could also be a first place, so a result means
  // nothing until compared with length().
  EXPECT_EQ(walk.next(), 0);
}

}  // namespace

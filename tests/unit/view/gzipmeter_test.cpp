#include "view/gzipmeter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace scrutext::view {
namespace {

TEST(GzipMeter, NothingIsAHeaderAnEmptyBlockAndATrailer) {
  GzipMeter m(1 << 20);
  // 10 bytes of gzip header, the final empty block of deflate (2 bytes), 8 of CRC and length.
  EXPECT_EQ(m.finish(), 20u);
  EXPECT_FALSE(m.past());
}

TEST(GzipMeter, TextThatRepeatsShrinks) {
  GzipMeter m(1 << 20);
  std::string line = "{\"ruleId\":\"spaced-punctuation\",\"level\":\"warning\"},\n";
  for (int k = 0; k < 2000; k++) m.add(line.data(), line.size());
  uint64_t size = m.finish();
  EXPECT_GT(size, 20u);
  EXPECT_LT(size, line.size() * 2000 / 50);
  EXPECT_FALSE(m.past());
}

TEST(GzipMeter, StopsOncePastItsBound) {
  // Random bytes do not compress: 3 times the bound, added in pieces, is past it.
  const uint64_t bound = 100000;
  std::mt19937 random(29);
  std::string bytes(3 * bound, '\0');
  for (char &c : bytes) c = static_cast<char>(random());
  GzipMeter m(bound);
  for (size_t at = 0; at < bytes.size(); at += 4096) m.add(bytes.data() + at, std::min<size_t>(4096, bytes.size() - at));
  EXPECT_TRUE(m.past());
  uint64_t size = m.finish();
  EXPECT_GT(size, bound);
  EXPECT_LT(size, 2 * bound);  // it stopped measuring soon after the bound
}

}  // namespace
}  // namespace scrutext::view

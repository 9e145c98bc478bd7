#include "lsp/nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace scrutext::lsp {
namespace {

TEST(Nesting, CountsTheBracketsOutsideStrings) {
  struct Case {
    const char *text;
    size_t depth;
  } cases[] = {
      {"", 0},
      {"5", 0},
      {"[]", 1},
      {R"({"a":[1,{"b":[]}]})", 4},
      {"[[]][[[]]]", 3},
      {R"(["[[[", "{{"])", 1},
      {R"(["a\"[[", "{"])", 1},  // an escaped quote does not end the string
      {R"(["a\\", [[]]])", 3},    // an escaped backslash does not escape the quote
      {R"(["\\\"[", []])", 2},
      {R"([["unended [[[)", 2},  // no JSON; the parse says so
      {"]]][", 1},
  };
  for (const Case &c : cases) EXPECT_EQ(nesting_depth(c.text, 10), c.depth) << c.text;
}

TEST(Nesting, StopsOncePastTheLimit) {
  std::string deep = std::string(1000, '[') + std::string(1000, ']');
  EXPECT_EQ(nesting_depth(deep, kMaxNesting), kMaxNesting + 1);
  std::string edge = std::string(kMaxNesting, '{') + std::string(kMaxNesting, '}');
  EXPECT_EQ(nesting_depth(edge, kMaxNesting), kMaxNesting);
}

}  // namespace
}  // namespace scrutext::lsp

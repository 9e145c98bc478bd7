#include "lsp/settings.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

using nlohmann::json;

std::string joined(const std::vector<std::string> &v) {
  std::string out;
  for (const auto &s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

// As scrutext's switches read: -x alone switches the typo checks off too,
// -x -t keeps them on.
TEST(Settings, Switches) {
  struct Case {
    const char *settings;
    const char *switches;
  } cases[] = {
      {R"({})", "-e -l"},
      {R"({"lineEnds":true})", "-e"},
      {R"({"singleQuotes":true})", "-e -s -l"},
      {R"({"typos":false})", "-e -t -l"},
      {R"({"paranoid":false})", "-e -x -t -l"},
      {R"({"paranoid":false,"typos":false})", "-e -x -l"},
      {R"({"verbose":true,"lineEnds":true})", "-e -v"},
  };
  for (const Case &c : cases) {
    Settings s;
    EXPECT_TRUE(s.update(json::parse(c.settings)).empty());
    EXPECT_EQ(joined(s.switches()), c.switches) << c.settings;
  }
}

TEST(Settings, AValueOfTheWrongTypeIsNamedAndLeft) {
  Settings s;
  auto problems = s.update(json::parse(R"({"typos":"no","verbose":true,"other":1})"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("scrutext.typos"), std::string::npos);
  EXPECT_TRUE(s.typos);
  EXPECT_TRUE(s.verbose);
  EXPECT_EQ(s.update(json::array()).size(), 1u);
}

TEST(Settings, Section) {
  EXPECT_EQ(section(json::parse(R"({"other":{}})")), nullptr);
  EXPECT_EQ(section(json()), nullptr);
  ASSERT_NE(section(json::parse(R"({"scrutext":{"typos":false}})")), nullptr);
}

}  // namespace
}  // namespace scrutext::lsp

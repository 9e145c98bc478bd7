#include "lsp/settings.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

using nlohmann::json;

// The checker's options that the settings set, as letters: S single
// quotes, T typos, X extra checks, V verbose, L line ends.
std::string set_fields(const Options &o) {
  std::string out;
  if (o.single_quotes) out += 'S';
  if (o.typos) out += 'T';
  if (o.extras) out += 'X';
  if (o.verbose) out += 'V';
  if (o.line_ends) out += 'L';
  return out;
}

// Each setting is its own field: unlike scrutext's -x, turning the extra
// checks off leaves the typo checks as they are.
TEST(Settings, Options) {
  struct Case {
    const char *settings;
    const char *fields;
  } cases[] = {
      {R"({})", "TX"},
      {R"({"lineEnds":true})", "TXL"},
      {R"({"singleQuotes":true})", "STX"},
      {R"({"typos":false})", "X"},
      {R"({"paranoid":false})", "T"},
      {R"({"paranoid":false,"typos":false})", ""},
      {R"({"verbose":true,"lineEnds":true})", "TXVL"},
  };
  for (const Case &c : cases) {
    Settings s;
    EXPECT_TRUE(s.update(json::parse(c.settings)).empty());
    Options o;
    o.line_ends = true;  // each field is set, whatever it was
    o.echo = true;
    s.apply(o);
    EXPECT_EQ(set_fields(o), c.fields) << c.settings;
    EXPECT_FALSE(o.echo) << c.settings;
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

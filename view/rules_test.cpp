// Every message that scrutext has is covered: each query message has its
// rule, and each other text is a finding's or a refusal's rule, or is named
// as no message about a file. The checker's message header is read, so a
// message added there without a rule fails here.
#include "rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/check.h"

namespace scrutext::view {
namespace {

// The path comes from a macro that the build must define. A file that cannot be opened gives an
// empty string, which the count of declared texts below turns into a failure.
std::string messages_header() {
  std::ifstream in(SCRUTEXT_MESSAGES_H);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns the first capture group of each match, in the order of the text, so the pattern needs a
// group.
std::vector<std::string> all_matches(const std::string &text, const std::string &pattern) {
  std::vector<std::string> out;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST(Rules, EveryQueryMessageHasItsRuleInOrder) {
  std::string h = messages_header();
  // Cuts out the enum up to its closing count, so that message ids mentioned elsewhere in the
  // header are not collected.
  std::string ids = h.substr(h.find("enum Msg {"), h.find("kMsgCount") - h.find("enum Msg {"));
  std::vector<std::string> names = all_matches(ids, R"(\b(MSG_[A-Z0-9_]+))");
  // An ASSERT, because the loop below indexes names up to kMsgCount and must not run on a shorter
  // list.
  ASSERT_EQ(names.size(), static_cast<size_t>(kMsgCount));
  for (int m = 0; m < kMsgCount; m++) {
    EXPECT_EQ(query_rule(m).name, names[static_cast<size_t>(m)]);
    // Both sides are char pointers, so this compares addresses: the rule must point to the
    // checker's own text, not to a copy. The name above is compared by content, as one side is a
    // std::string.
    EXPECT_EQ(query_rule(m).text, kMessages[m].text);
    EXPECT_EQ(query_rule(m).level, Level::warning);
  }
}

TEST(Rules, EveryOtherTextIsARuleOrNamedAsNone) {
  std::set<std::string> covered;
  // insert().second is false for a name already there, so a text listed twice, in one table or in
  // two, fails.
  for (size_t k = 0; k < kNoteRuleCount; k++) EXPECT_TRUE(covered.insert(kNoteRules[k].name).second);
  for (size_t k = 0; k < kRefusalRuleCount; k++) EXPECT_TRUE(covered.insert(kRefusalRules[k].name).second);
  for (size_t k = 0; k < kNotAboutAFileCount; k++) EXPECT_TRUE(covered.insert(kNotAboutAFile[k]).second);
  // Matches arrays of char, of char pointers and of Message whose names begin with k. The bracket
  // at the end leaves out declarations that are not arrays.
  std::vector<std::string> texts = all_matches(messages_header(), R"(extern const (?:char|char \*const|Message) (k\w+)\[)");
  std::set<std::string> declared(texts.begin(), texts.end());
  declared.erase("kMessages");  // the query messages, above
  EXPECT_GE(declared.size(), 25u);  // the header was read
  // Equality works both ways: it finds a declared text that nobody covers, and a covered name that
  // the header no longer declares.
  EXPECT_EQ(covered, declared);
}

TEST(Rules, IdsAreUniqueWordsJoinedByHyphens) {
  // One set serves the three tables, so an id may not be shared between a query, a note and a
  // refusal either.
  std::set<std::string> ids;
  std::regex form("[a-z0-9]+(-[a-z0-9]+)*");
  auto check = [&](const Rule &r) {
    EXPECT_TRUE(std::regex_match(r.id, form)) << r.id;
    EXPECT_TRUE(ids.insert(r.id).second) << r.id;
  };
  for (int m = 0; m < kMsgCount; m++) check(query_rule(m));
  for (size_t k = 0; k < kNoteRuleCount; k++) check(kNoteRules[k]);
  for (size_t k = 0; k < kRefusalRuleCount; k++) check(kRefusalRules[k]);
  // The ids that the documentation shows.
  EXPECT_STREQ(query_rule(MSG_MISSING_SPACE).id, "missing-space");
  EXPECT_STREQ(query_rule(MSG_SPACED_PUNCT).id, "spaced-punctuation");
  EXPECT_STREQ(query_rule(MSG_MISMATCHED_QUOTES).id, "mismatched-quotes");
  EXPECT_STREQ(query_rule(MSG_QUERY_WORD).id, "query-word");
  EXPECT_STREQ(query_rule(MSG_NON_ASCII).id, "non-ascii-character");
}

// The rows cover a trailing space, a leading line end, an indented second line and the long form
// %ld. In "time%s" the argument touches the word, so the label ends in "time..." without a space.
TEST(Rules, LabelsDropTheArrowTheLineEndsAndTheArguments) {
  struct Case {
    const char *text, *label;
  } cases[] = {
    {"Missing space?", "Missing space?"},
    {"HTML Tag? %s ", "HTML Tag? ..."},
    {"Short line %d?", "Short line ...?"},
    {"   --> %ld lines in this file are short. Not reporting short lines.\n",
     "... lines in this file are short. Not reporting short lines."},
    {"   --> I don't really know. \n       There are none.\n", "I don't really know. There are none."},
    {"\nNote: Queried word %s was duplicated %ld time%s\n", "Note: Queried word ... was duplicated ... time..."},
  };
  // Only the text matters to rule_label; the id, name and level are fillers.
  for (const Case &c : cases) EXPECT_EQ(rule_label({"x", "x", c.text, Level::note}), c.label);
}

}  // namespace
}  // namespace scrutext::view

/*
 * Checks the rule tables against the checker's messages and notes, then the form of the ids and
 * the labels made from message texts. Query rules are reached by message number, while note and
 * refusal rules are walked as two arrays. The label cases build their own rules and need no table.
 */
#include "view/rules.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/check.h"

namespace scrutext::view {
namespace {

// Every message of the checker's tables has its rule, with the level of
// its kind: a query, a finding, or a refusal.
TEST(Rules, EachMessageHasItsRule) {
  for (int m = 0; m < kMsgCount; m++) {
    EXPECT_STREQ(query_rule(m).id, kMessages[m].rule);
    EXPECT_EQ(query_rule(m).text, kMessages[m].text);
    EXPECT_EQ(query_rule(m).level, Level::warning);
  }
  for (size_t k = 0; k < kNoteRuleCount; k++) EXPECT_EQ(kNoteRules[k].level, Level::note) << kNoteRules[k].id;
  for (size_t k = 0; k < kRefusalRuleCount; k++) EXPECT_EQ(kRefusalRules[k].level, Level::error) << kRefusalRules[k].id;
  // A note kind added without a rule in either table makes this sum fall short.
  EXPECT_EQ(kNoteRuleCount + kRefusalRuleCount, static_cast<size_t>(kNoteCount));
  EXPECT_STREQ(note_rule(NOTE_DUPLICATE_WORD).id, "duplicated-query-word");
  EXPECT_STREQ(note_rule(NOTE_NOT_TEXT).id, "not-text");
}

TEST(Rules, IdsAreUniqueWordsJoinedByHyphens) {
  // One set serves all three tables, so an id repeated across tables fails just as one repeated
  // within a table does.
  std::set<std::string> ids;
  // regex_match must cover the whole id, so a leading, trailing or doubled hyphen fails.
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

TEST(Rules, LabelsJoinTheLinesAndDropTheArguments) {
  struct Case {
    const char *text, *label;
  } cases[] = {
    {"Missing space?", "Missing space?"},
    {"HTML Tag? %s ", "HTML Tag? ..."},
    {"Short line %d?", "Short line ...?"},
    {"%ld lines in this file are short. Not reporting short lines.",
     "... lines in this file are short. Not reporting short lines."},
    {"I don't really know.\nThere are none.", "I don't really know. There are none."},
    {"Note: Queried word %s was duplicated %ld time%s", "Note: Queried word ... was duplicated ... time..."},
  };
  // A specifier goes whole, so %ld becomes three dots with no letters left over. A line break
  // becomes one space, and the space that ends "HTML Tag? %s " is dropped.
  for (const Case &c : cases) EXPECT_EQ(rule_label({"x", c.text, Level::note}), c.label);
}

}  // namespace
}  // namespace scrutext::view

/*
 * Tests that messages in a text report are read back as findings with the right rule, number and
 * plain text. Whole report heads go through read_findings, then each note rule's own text does,
 * and finally read_refusal must name the reason a file was not checked from its report and error
 * stream.
 */
#include "findings.h"

#include <gtest/gtest.h>

#include "core/messages.h"

namespace scrutext::view {
namespace {

TEST(Findings, ReadBackWithTheirRulesNumbersAndMessages) {
  // The head ends without a line end, as it does once the Collector has trimmed it: match lets the
  // last line end of a message be the end of the text. The empty line between messages is skipped.
  std::string head =
      "   --> This file is UTF-8: checking its characters, not its bytes.\n"
      "   --> 12 lines in this file have white space at end\n"
      "   --> 60 lines in this file are short. Not reporting short lines.\n"
      "   --> There are a lot of foreign letters here. Not reporting them.\n"
      "    The LX header is on - no footer.\n"
      "\n"
      "   --> I don't really know where this text starts. \n"
      "       There are no reference points.\n"
      "       I'm going to have to report the header and footer as well.";
  std::vector<Finding> f = read_findings(head);
  ASSERT_EQ(f.size(), 6u);
  const char *ids[] = {"read-as-utf8",         "space-at-line-end",     "many-short-lines",
                       "many-foreign-letters", "header-without-footer", "no-text-start"};
  for (size_t k = 0; k < f.size(); k++) EXPECT_STREQ(f[k].rule->id, ids[k]);
  EXPECT_EQ(f[1].message, "12 lines in this file have white space at end");
  EXPECT_EQ(f[1].count, 12);
  EXPECT_EQ(f[2].count, 60);
  // A message that has no number leaves count empty, which differs from a count of 0.
  EXPECT_FALSE(f[3].count.has_value());
  EXPECT_EQ(f[4].message, "The LX header is on - no footer.");
  EXPECT_EQ(f[5].message,
            "I don't really know where this text starts.\nThere are no reference points.\n"
            "I'm going to have to report the header and footer as well.");
}

// match_any takes the first rule that fits, so a message whose beginning is the full text of an
// earlier rule would be given to that rule. Comparing the rule's address shows this.
TEST(Findings, EachFindingsTextIsReadAsItsOwn) {
  for (size_t k = 0; k < kNoteRuleCount; k++) {
    std::string text = kNoteRules[k].text;
    if (text.find("%s") != std::string::npos) continue;  // the duplicate note, which ends the report
    size_t at = text.find("%ld");
    // match expects digits where the message has its placeholder, so the three characters of %ld
    // are replaced by a sample number.
    if (at != std::string::npos) text = text.substr(0, at) + '7' + text.substr(at + 3);
    std::vector<Finding> f = read_findings(text);
    ASSERT_EQ(f.size(), 1u) << text;
    EXPECT_EQ(f[0].rule, &kNoteRules[k]) << text;
  }
}

// The cases take both routes through read_refusal. A cannot-open or cannot-read message is looked
// for in both streams, with the name filled in. Failing that, the first finding of level error is
// taken, so the note about white space before "not-text" is passed over.
TEST(Findings, TheReasonAFileWasNotChecked) {
  struct Case {
    std::string report, err;
    const char *id, *message;
  } cases[] = {
    {"", "scrutext: cannot open a.txt\n", "cannot-open", "scrutext: cannot open a.txt"},
    {"scrutext: cannot open a.txt\n", "", "cannot-open", "scrutext: cannot open a.txt"},  // -y
    {"\n\nFile: a.txt\n\n", "scrutext: cannot read a.txt\n", "cannot-read", "scrutext: cannot read a.txt"},
    {"\n\nFile: a.txt\n\n   --> 3 lines in this file have white space at end\n"
     "   --> This file does not appear to be text. Terminating. Best of luck with it!\n",
     "", "not-text", "This file does not appear to be text. Terminating. Best of luck with it!"},
    {"\n\nFile: a.txt\n\n   --> This file does not appear to be ASCII. Terminating. Best of luck with it!\n", "",
     "not-ascii", "This file does not appear to be ASCII. Terminating. Best of luck with it!"},
  };
  for (const Case &c : cases) {
    Finding f = read_refusal(c.report, c.err, "a.txt");
    EXPECT_STREQ(f.rule->id, c.id);
    // The expected messages have no line end, since read_refusal cuts it off.
    EXPECT_EQ(f.message, c.message);
    EXPECT_EQ(f.rule->level, Level::error);
  }
}

}  // namespace
}  // namespace scrutext::view

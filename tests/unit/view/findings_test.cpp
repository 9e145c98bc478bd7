/*
 * Each case of a note number, a count and an argument is built into a NoteEvent, worded by
 * note_message and turned into a Finding by finding_of, whose rule id, message and count are then
 * compared with the case.
 */
#include "view/findings.h"

#include <gtest/gtest.h>

namespace scrutext::view {
namespace {

// A finding reads as its message, lines joined by \n, with the number or
// name it gives.
TEST(Findings, TakeTheirRuleNumberAndPlainWords) {
  struct Case {
    int note;
    // -1 stands for a note without a count, and the finding must then hold no count at all.
    int64_t count;
    const char *arg;
    const char *rule, *message;
  };
  const Case cases[] = {
      {NOTE_SPACE_AT_END, 12, "", "space-at-line-end",
       "12 lines in this file have white space at end"},
      {NOTE_FOREIGN, -1, "",
       "many-foreign-letters", "There are a lot of foreign letters here. Not reporting them."},
      {NOTE_HEADER_NO_FOOTER, -1, "", "header-without-footer",
       "The LX header is on - no footer."},
      {NOTE_NO_TEXT_START, -1, "", "no-text-start",
       "I don't really know where this text starts.\nThere are no reference points.\n"
       "I'm going to have to report the header and footer as well."},
      {NOTE_CANNOT_OPEN, -1, "b.txt", "cannot-open", "scrutext: cannot open b.txt"},
  };
  for (const Case &c : cases) {
    // The note number is also the index into kNotes, which supplies the rule and the level.
    const NoteEvent e{c.note, kNotes[c.note].rule, kNotes[c.note].level, c.count, c.arg};
    const Finding f = finding_of({e.note, e.rule, e.level, e.count, c.arg, note_message(e)});
    EXPECT_STREQ(f.rule->id, c.rule);
    EXPECT_EQ(f.message, c.message);
    EXPECT_EQ(f.count.has_value(), c.count >= 0) << c.rule;
    // EXPECT does not stop the test, so an absent count must not be read here.
    if (f.count) {
      EXPECT_EQ(*f.count, c.count);
    }
  }
}

}  // namespace
}  // namespace scrutext::view

/*
 * Copies the checker's message tables into one static table of rules and hands out references and
 * pointers into it. A rule is known by its address: the SARIF log finds its index by comparing
 * addresses, so a copied rule would not be found.
 */
#include "view/rules.h"


namespace scrutext::view {

namespace {

struct Rules {
  Rule queries[kMsgCount];
  Rule notes[kNoteCount];
  Rules() {
    for (int m = 0; m < kMsgCount; m++) queries[m] = {kMessages[m].rule, kMessages[m].text, Level::warning};
    for (int n = 0; n < kNoteCount; n++) notes[n] = {kNotes[n].rule, kNotes[n].text, kNotes[n].level};
  }
};
const Rules kRules;

// The notes run in the table's order: the findings first, then the refusals.
static_assert(NOTE_CANNOT_OPEN + 4 == kNoteCount);

}  // namespace

const Rule &query_rule(int msg) { return kRules.queries[msg]; }
const Rule &note_rule(int note) { return kRules.notes[note]; }

const Rule *const kNoteRules = kRules.notes;
const size_t kNoteRuleCount = NOTE_CANNOT_OPEN;
// The refusals are the last four notes, starting where the range above ends.
const Rule *const kRefusalRules = kRules.notes + NOTE_CANNOT_OPEN;
const size_t kRefusalRuleCount = kNoteCount - NOTE_CANNOT_OPEN;

std::string rule_label(const Rule &rule) {
  std::string s;
  for (const char *t = rule.text; *t != '\0'; t++) {
    if (*t == '\n') {
      s += ' ';
    } else if (*t != '%') {
      s += *t;
    } else {
      while (*t != 'd' && *t != 's') t++;  // the conversion's letters
      // The scan stops only at d or s, so each conversion must end in one: "%ld lines\n" gives
      // "... lines".
      s += "...";
    }
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace scrutext::view

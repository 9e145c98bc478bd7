// The rules of the machine-readable reports: one for every message that
// scrutext writes about a file, each with the stable id that the
// checker's message tables give it.
#pragma once

#include <cstddef>
#include <string>

#include "core/check.h"

namespace scrutext::view {

using scrutext::Level;

struct Rule {
  const char *id;     // lower case words joined by '-'
  const char *text;   // the message as the checker words it
  Level level;        // warning: a query; note: a finding; error: a file not checked
};

// The rule of each query message, indexed by its message id.
const Rule &query_rule(int msg);

// The rule of a note (a finding, the duplicate-word note or a refusal), by its note id.
const Rule &note_rule(int note);

// The first pass's warnings and findings, and the duplicate-word note.
extern const Rule *const kNoteRules;
extern const size_t kNoteRuleCount;

// Why a file was not checked: reported as tool notifications.
extern const Rule *const kRefusalRules;
extern const size_t kRefusalRuleCount;

// A rule's text as a short description: its lines as one, a number or
// word left out as "...".
std::string rule_label(const Rule &rule);

}  // namespace scrutext::view

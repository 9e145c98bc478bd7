// The stable rule ids of the machine-readable reports: one for every
// message that scrutext writes about a file. Scripts and code-scanning
// services sort and count by them, so an id never changes once given.
#pragma once

#include <cstddef>
#include <string>

namespace scrutext::view {

enum class Level { warning, note, error };

struct Rule {
  const char *id;     // lower case words joined by '-'
  const char *name;   // the name of the checker's message literal
  const char *text;   // the literal itself
  Level level;        // warning: a query; note: a finding; error: a file not checked
};

// The rule of each query message, indexed by its message id.
const Rule &query_rule(int msg);

// The first pass's warnings and findings, and the duplicate-word note.
extern const Rule kNoteRules[];
extern const size_t kNoteRuleCount;

// Why a file was not checked: reported as tool notifications.
extern const Rule kRefusalRules[];
extern const size_t kRefusalRuleCount;

// The names of the checker's texts that are no message about a file (the
// help, the headings and labels of the report, the write error), which
// therefore have no rule.
extern const char *const kNotAboutAFile[];
extern const size_t kNotAboutAFileCount;

// A rule's text as a short description: its lines' words without the
// report's indentation and arrow, a number or word left out as "...".
std::string rule_label(const Rule &rule);

}  // namespace scrutext::view

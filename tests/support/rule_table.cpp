// Prints the rules of the checker's message tables, one a line, for the
// tests that hold the documentation and the manual page to them:
//   query TAB id TAB kind TAB message
//   note TAB id TAB level TAB message
// where kind is the overview's row of the query and level "note" or "error".
#include <cstdio>
#include <string>

#include "core/check.h"

using namespace scrutext;

namespace {

// The message on one line: its line ends as spaces, its ends trimmed.
std::string one_line(const char *text) {
  std::string s;
  for (const char *p = text; *p != '\0'; p++) s += *p == '\n' ? ' ' : *p;
  const size_t begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

}  // namespace

int main() {
  for (int m = 0; m < kMsgCount; m++)
    printf("query\t%s\t%s\t%s\n", kMessages[m].rule, kKinds[kMessages[m].counter].label,
           one_line(kMessages[m].text).c_str());
  for (int n = 0; n < kNoteCount; n++)
    printf("note\t%s\t%s\t%s\n", kNotes[n].rule, kNotes[n].level == Level::error ? "error" : "note",
           one_line(kNotes[n].text).c_str());
  return 0;
}

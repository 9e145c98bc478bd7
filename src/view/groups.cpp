#include "view/groups.h"

#include "core/check.h"

namespace scrutext::view {

Group group_of(int msg) {
  // The message ids run group by group.
  if (msg <= MSG_CR_WITHOUT_LF) return G_LINE_ENDS;
  if (msg <= MSG_NO_PARA_END_PUNCT) return G_PARAGRAPHS;
  if (msg <= MSG_SPACED_DASH) return G_CHARACTERS;
  if (msg <= MSG_STANDALONE) return G_WORDS;
  return G_PUNCTUATION;
}

std::string kind_label(int counter) { return kKinds[counter].label; }

}  // namespace scrutext::view

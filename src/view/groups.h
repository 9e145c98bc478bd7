// The five groups by which the page colours its queries, and the kinds
// (the rows of the overview summary) by which it counts them.
#pragma once

#include <string>

namespace scrutext::view {

enum Group { G_LINE_ENDS, G_PARAGRAPHS, G_CHARACTERS, G_WORDS, G_PUNCTUATION, kGroupCount };

// The group of a query message id.
Group group_of(int msg);

// The label of a kind, as the overview's table names it.
std::string kind_label(int counter);

}  // namespace scrutext::view

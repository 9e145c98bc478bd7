// Paragraphs, and the balance of their quotes and brackets.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// First of a line's checks: reports the mismatches stored at the last
// paragraph's end, unless the line opens with a quote that may close them.
void balance_report_stored(Run &r);
// Counts the line's quotes and brackets and decides whether it is empty.
void balance_scan(Run &r);
// Notes the start of a paragraph.
void balance_parastart(Run &r);
// On an empty line: stores the paragraph's mismatches and starts afresh.
void balance_paraend(Run &r);
// On an empty line: queries a paragraph whose last line ends in a letter.
void paraend_punctuation(Run &r);

}  // namespace scrutext

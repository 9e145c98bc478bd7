/*
 * Holds the constant wording of the help and the page, defined once here and reached through the
 * extern declarations.
 */
#include "texts.h"

namespace scrutext::view {

// The closing nullptr marks the end, since the extern declaration gives no length.
const char *const kViewHelp[] = {
  "Usage is: scrutext-view [-setpxlohywv] [--output FILE] filename\n",
  "  writes the e-text and the queries of scrutext on it as one HTML page,\n",
  "  to FILE or to standard output. The switches choose the checks as they do\n",
  "  for scrutext (-e, -o and -h shape only its text report; the page always\n",
  "  shows every line, every query and their counts).\n",
  "Sample usage: scrutext-view warpeace.txt >warpeace.html\n",
  nullptr,
};

// The space after \x93 also ends the hex escape, which would swallow a following hex digit.
const char kTitleSuffix[] = " \xE2\x80\x93 scrutext-view";  // an en dash
const char kShowAll[] = "all";
const char kShowNone[] = "none";
const char kKeysHint[] = "n / p: next / previous query";

// In the order of the groups of groups.h.
const char *const kGroupNames[] = {
  "line ends",
  "paragraphs and balance",
  "characters and line shape",
  "words",
  "punctuation and HTML",
};

}  // namespace scrutext::view

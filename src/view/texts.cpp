#include "view/texts.h"

namespace scrutext::view {

std::string with_arg(const char *text, const std::string &arg) {
  std::string s(text);
  const size_t at = s.find("%s");
  return at == std::string::npos ? s : s.replace(at, 2, arg);
}

const char *const kViewHelp[] = {
  "Usage is: scrutext-view [-setpxlohywv] [--format html|json|sarif] [-j N]\n",
  "                        [--output FILE | --output-dir DIR] [--baseline FILE]\n",
  "                        [--review FILE | --no-review] [--fail-on open|new]\n",
  "                        filename...\n",
  "  checks each e-text as scrutext does and writes its queries:\n",
  "  --format html   one HTML page of the text with its queries in place (the\n",
  "                  default): of one file to FILE or standard output, of each\n",
  "                  file to DIR/NAME.html with --output-dir\n",
  "  --format json   JSON Lines, one object for each file, in the order given\n",
  "  --format sarif  one SARIF 2.1.0 log of every file, for code scanning\n",
  "  -j N            check N files at once (default: one for each core)\n",
  "  --baseline FILE mark each query new or unchanged against an earlier SARIF\n",
  "                  log or JSON Lines of scrutext-view, and list those absent\n",
  "  --review FILE   the queries judged fine, instead of BOOK.review.json\n",
  "  --no-review     read no review file\n",
  "  --fail-on open  exit status 3 when a query not judged fine remains\n",
  "  --fail-on new   exit status 3 when a new one does (with --baseline)\n",
  "  The switches choose the checks as they do for scrutext (-e, -o and -h\n",
  "  shape only its text report). Exit status: 0 when every file was checked,\n",
  "  1 when any could not be, 2 for a wrong command line or a review or\n",
  "  baseline file that cannot be used, 3 as --fail-on asks.\n",
  "Sample usage: scrutext-view warpeace.txt >warpeace.html\n",
  "              scrutext-view --format sarif books/*.txt >books.sarif\n",
  nullptr,
};

const char kOptionNeedsValue[] = "scrutext-view: %s needs a value\n";
const char kBadFormat[] = "scrutext-view: no format %s: html, json or sarif\n";
const char kBadJobs[] = "scrutext-view: -j takes a number of files from 1 to 1024, not '%s'\n";
const char kUnknownOption[] = "scrutext-view: no option %s\n";
const char kOutputOrDir[] = "scrutext-view: --output and --output-dir exclude each other\n";
const char kDirIsForPages[] = "scrutext-view: --output-dir is for html pages; json and sarif are one stream\n";
const char kPagesNeedDir[] = "scrutext-view: several files make several pages: name a folder with --output-dir\n";
const char kOneOutputFile[] = "scrutext-view: --output takes the page of one file; for several use --output-dir\n";
const char kSwitchAfterFile[] = "scrutext-view: the switches stand before the file names, not '%s'\n";
const char kSharedPage[] = "scrutext-view: two files would have the same page %s\n";
const char kBadFailOn[] = "scrutext-view: --fail-on takes open or new, not '%s'\n";
const char kReviewOrNone[] = "scrutext-view: --review and --no-review exclude each other\n";
const char kNewNeedsBaseline[] = "scrutext-view: --fail-on new needs a --baseline to tell what is new\n";
const char kOneReviewFile[] = "scrutext-view: --review names the review file of one book; several look for their own\n";

std::string unmatched_note(size_t marks, const std::string &review_file) {
  return std::to_string(marks) + (marks == 1 ? " mark" : " marks") + " in the review file " + review_file +
         (marks == 1 ? " matches" : " match") + " no query";
}

const char kTitleSuffix[] = " \xE2\x80\x93 scrutext-view";  // an en dash
const char kShowAll[] = "all";
const char kShowNone[] = "none";
const char kKeysHint[] = "n / p: next / previous query; f: judge it fine and write its note (Esc leaves the note); g: go to query number";
const char kShowFine[] = "show those judged fine";
const char kNewOnly[] = "new only";
const char kJudgeFine[] = "judge fine";
const char kNotFine[] = "not fine after all";
const char kQueryWord[] = " query";  // the tally: "449 queries, 2 judged fine, 3 new"
const char kQueriesWord[] = " queries";
const char kJudgedFineWords[] = " judged fine";
const char kNewWords[] = " new";
const char kNotePlaceholder[] = "a note: why it is fine";
const char kExportReview[] = "export the review file";
const char kKindColumn[] = "kind";
const char kOpenColumn[] = "open";
const char kJudgedColumn[] = "judged";
const char kGoTo[] = "go to query";
const char kStepThrough[] = "n / p step through";
const char kEveryKind[] = "every kind";
const char kBarLabel[] = "The current query";
const char kNoQueryYet[] = "no query chosen: n for the next";
const char kPrevious[] = "previous";
const char kNext[] = "next";
const char kPanel[] = "counts and review";
const char kNoteLabel[] = "note";
const char kOneUnexported[] = " judgment not exported";
const char kManyUnexported[] = " judgments not exported";
const char kOrphansHeading[] = "Marks that match no query";
const char kOrphanDrop[] = "drop";
const char kOrphanDropped[] = "dropped from the next export";
const char kAbsentWords[] = " absent since the baseline";
const char kDuplicatesCaption[] = "Queried words duplicated, and how many times";

// In the order of the groups of groups.h.
const char *const kGroupNames[] = {
  "line ends",
  "paragraphs and balance",
  "characters and line shape",
  "words",
  "punctuation and HTML",
};

}  // namespace scrutext::view

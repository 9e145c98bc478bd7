/*
 * Holds the wording of the help, the command-line errors, the SARIF limit warnings, the Markdown
 * summary, the index and the page, so that a text can be changed without touching the code that
 * shows it. Most are fixed strings; with_arg fills the %s of those that have one, and
 * unmatched_note builds the one sentence whose grammar depends on a number. The header must stay
 * included: a const array at namespace scope is local to its file unless an extern declaration
 * comes before it, and the other files would then fail to link.
 */
#include "view/texts.h"

namespace scrutext::view {

// Fills the first %s alone, so a text with two of them takes two calls, the first value first. It
// is a plain search and not printf: a '%' elsewhere in text or arg has no meaning, and a missing
// %s does no harm.
std::string with_arg(const char *text, const std::string &arg) {
  std::string s(text);
  const size_t at = s.find("%s");
  // The 2 is the length of "%s"; with "no option %s\n" and "-q" this gives "no option -q\n".
  return at == std::string::npos ? s : s.replace(at, 2, arg);
}

// Each entry carries its own newline, and the nullptr is what tells a reader of the array where to
// stop. A comma forgotten between two entries would silently join them into one. The defaults
// named here, such as 50 rows, are only text: a change of the real value has to be made here too.
const char *const kViewHelp[] = {
  "Usage is: scrutext-view [-setpxlohywv] [--format html|json|sarif|markdown]\n",
  "                        [-j N] [--output FILE | --output-dir DIR]\n",
  "                        [--baseline FILE [--only-new]] [--category NAME]\n",
  "                        [--max-rows N] [--review FILE | --no-review]\n",
  "                        [--fail-on open|new] filename...\n",
  "  checks each e-text as scrutext does and writes its queries:\n",
  "  --format html   one HTML page of the text with its queries in place (the\n",
  "                  default): of one file to FILE or standard output, of each\n",
  "                  file to DIR/NAME.html with --output-dir, and DIR/index.html\n",
  "                  over them all\n",
  "  --format json   JSON Lines, one object for each file, in the order given\n",
  "  --format sarif  one SARIF 2.1.0 log of every file, for code scanning\n",
  "  --format markdown  a short summary of the run, for a CI job or a review\n",
  "  -j N            check N files at once (default: one for each core)\n",
  "  --baseline FILE mark each query new or unchanged against an earlier SARIF\n",
  "                  log or JSON Lines of scrutext-view, and list those absent\n",
  "  --only-new      only the queries new against the baseline and not judged\n",
  "                  fine (sarif and markdown); the rest counted in the run\n",
  "  --category NAME the SARIF run's category in code scanning (scrutext)\n",
  "  --max-rows N    at most N rows in each list of the summary (50)\n",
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
const char kBadFormat[] = "scrutext-view: no format %s: html, json, sarif or markdown\n";
// The range is written into the text, as it is in kBadMaxRows, so it must be kept equal to the
// limits that the option's parser applies. The quotes around %s keep an empty argument visible.
const char kBadJobs[] = "scrutext-view: -j takes a number of files from 1 to 1024, not '%s'\n";
const char kUnknownOption[] = "scrutext-view: no option %s\n";
const char kOutputOrDir[] = "scrutext-view: --output and --output-dir exclude each other\n";
const char kDirIsForPages[] = "scrutext-view: --output-dir is for html pages; json and sarif are one stream\n";
const char kPagesNeedDir[] = "scrutext-view: several files make several pages: name a folder with --output-dir\n";
const char kOneOutputFile[] = "scrutext-view: --output takes the page of one file; for several use --output-dir\n";
const char kSwitchAfterFile[] = "scrutext-view: the switches stand before the file names, not '%s'\n";
// Pages are named after their books and all go into one folder, so books of one name from two
// folders would overwrite each other's page.
const char kSharedPage[] = "scrutext-view: two files would have the same page %s\n";
// DIR/index.html is the list over all the books, so a book's own page cannot have that name.
const char kPageIsIndex[] = "scrutext-view: the page of %s would be the folder's index.html: rename the book\n";
const char kBadFailOn[] = "scrutext-view: --fail-on takes open or new, not '%s'\n";
const char kReviewOrNone[] = "scrutext-view: --review and --no-review exclude each other\n";
// Without an earlier log to compare with, no query can be told to be new; kOnlyNewNeedsBaseline
// says the same of the other option.
const char kNewNeedsBaseline[] = "scrutext-view: --fail-on new needs a --baseline to tell what is new\n";
const char kOneReviewFile[] = "scrutext-view: --review names the review file of one book; several look for their own\n";

// After what a document of the wrong kind is: the option that takes it.
const char kGiveWithReview[] = "; give it with --review";
// Like the text before it, this continues a message already begun: hence the semicolon at its
// start and no program name or newline.
const char kGiveWithBaseline[] = "; give it with --baseline";

const char kOnlyNewNeedsBaseline[] = "scrutext-view: --only-new needs a --baseline to tell what is new\n";
const char kOnlyNewFormats[] = "scrutext-view: --only-new is for --format sarif and markdown\n";
const char kBadMaxRows[] = "scrutext-view: --max-rows takes a number of rows from 1 to 1000000, not '%s'\n";
const char kMaxRowsIsForMarkdown[] = "scrutext-view: --max-rows is for --format markdown\n";
const char kBadCategory[] = "scrutext-view: --category takes a name without spaces, not '%s'\n";

// Unlike the ranges above, the limit here is a second %s, so the text stays right when the
// constant in sarif.h changes. The order matters: the log's number is filled in first, then the
// limit.
const char kTooManyResults[] =
    "scrutext-view: warning: the SARIF log's run holds %s results, more than the %s that code scanning accepts in a run\n";
const char kTooManyRuns[] =
    "scrutext-view: warning: the SARIF log holds %s runs, more than the %s that code scanning accepts in an upload\n";
// Both numbers are in MiB; a limit of 10u << 20 bytes, for example, is shown as 10.
const char kTooLarge[] =
    "scrutext-view: warning: the SARIF log of %s MiB is more than the %s MiB gzipped that code scanning accepts in an upload\n";
// Advice common to the three warnings above, with no %s of its own. Its later lines are indented
// to read as one message with the first.
const char kLimitAdvice[] =
    "scrutext-view: the log is written whole all the same, but code scanning will reject it: keep a baseline in the\n"
    "  repository and upload only the new queries (--baseline FILE --only-new), or split the books into\n"
    "  several uploads, each with a --category of its own\n";

const char kMdHeading[] = "### scrutext: %s\n";
// The space in front lets the number be put directly before it: "1" gives "1 book", and "2" with
// the plural gives "2 books".
const char kMdBook[] = " book";
const char kMdBooks[] = " books";
const char kMdAllBooks[] = "all books";
const char kMdBookColumn[] = "book";
const char kMdQueries[] = "queries";
const char kMdNew[] = "new";
const char kMdAbsent[] = "absent";
const char kMdFine[] = "judged fine";
// "of them" refers to a number of books given before it, so this sentence cannot stand first.
const char kMdNotChecked[] = "**%s of them not checked**: the error stream of the run tells why.";
const char kMdNotCheckedCell[] = "**not checked**";
const char kMdGrew[] = "Kinds that grew since the baseline: %s.";
const char kMdNoneGrew[] = "No kind of query grew since the baseline.";
const char kMdBooksLeftOut[] = "%s more books left out of the table (--max-rows sets how many rows it has).";
// One heading level below kMdHeading, so that the list falls under the summary in the outline of
// the page that shows it.
const char kMdNewQueries[] = "#### New queries, not judged fine";
const char kMdOpenQueries[] = "#### Queries not judged fine";
const char kMdQueriesLeftOut[] = "%s more left out of the list.";

const char kIndexTitle[] = "scrutext-view: %s";
const char kIndexFilter[] = "filter by name or title";
const char kIndexOpenOnly[] = "open only";
const char kIndexNewOnly[] = "new only";
// In the order of the index's columns.
const char *const kIndexColumns[] = {
  "book", "title", "lines", "queries", "line ends", "paragraphs", "characters", "words", "punctuation",
  "new", "absent", "judged fine", nullptr,
};

// Noun and verb change together: 1 gives "1 mark in the review file R matches no query", 2 gives
// "2 marks in the review file R match no query". Zero is not treated apart and would read "0
// marks", so whether there is anything to say is for the caller to test.
std::string unmatched_note(size_t marks, const std::string &review_file) {
  return std::to_string(marks) + (marks == 1 ? " mark" : " marks") + " in the review file " + review_file +
         (marks == 1 ? " matches" : " match") + " no query";
}

// The space after \x93 also ends the escape: a hexadecimal digit directly after it would be read
// as part of the same character.
const char kTitleSuffix[] = " \xE2\x80\x93 scrutext-view";  // an en dash
const char kShowAll[] = "all";
const char kShowNone[] = "none";
// The keys are named here as text only; the page's script has to answer to the same ones, and
// kStepThrough and kNoQueryYet name some of them again.
const char kKeysHint[] = "n / p: next / previous query; f: judge it fine and write its note (Esc leaves the note); g: go to query number";
const char kShowFine[] = "show those judged fine";
const char kNewOnly[] = "new only";
const char kJudgeFine[] = "judge fine";
const char kNotFine[] = "not fine after all";
const char kQueryWord[] = " query";  // the tally: "449 queries, 2 judged fine, 3 new"
const char kQueriesWord[] = " queries";
// "judged fine" and "new" read the same after any number, so they need no plural as the query
// words do.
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
// Singular and plural are whole phrases, each with its leading space, to follow the number
// directly.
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

// Every text that scrutext-view itself adds: its help, its command-line
// errors and the words of the page. The report's own words come from the
// checker's messages.
#pragma once

#include <cstddef>
#include <string>

namespace scrutext::view {

// text with arg in place of its %s, if it has one.
std::string with_arg(const char *text, const std::string &arg);

// The help text, one line each, ending in nullptr.
extern const char *const kViewHelp[];

// What is wrong with a command line; %s is the argument at fault.
extern const char kOptionNeedsValue[];
extern const char kBadFormat[];
extern const char kBadJobs[];
extern const char kUnknownOption[];
extern const char kOutputOrDir[];
extern const char kDirIsForPages[];
extern const char kPagesNeedDir[];
extern const char kOneOutputFile[];
extern const char kSwitchAfterFile[];
extern const char kSharedPage[];
extern const char kPageIsIndex[];
extern const char kBadFailOn[];
extern const char kReviewOrNone[];
extern const char kNewNeedsBaseline[];
extern const char kOneReviewFile[];
extern const char kGiveWithReview[];
extern const char kGiveWithBaseline[];
extern const char kOnlyNewNeedsBaseline[];
extern const char kOnlyNewFormats[];
extern const char kBadMaxRows[];
extern const char kMaxRowsIsForMarkdown[];
extern const char kBadCategory[];

// What a SARIF log breaks of code scanning's limits: %s the log's number, then the limit's.
extern const char kTooManyResults[];
extern const char kTooManyRuns[];
extern const char kTooLarge[];
extern const char kLimitAdvice[];

// The Markdown summary; %s the number or list it gives.
extern const char kMdHeading[];
extern const char kMdBook[];
extern const char kMdBooks[];
extern const char kMdAllBooks[];
extern const char kMdBookColumn[];
extern const char kMdQueries[];
extern const char kMdNew[];
extern const char kMdAbsent[];
extern const char kMdFine[];
extern const char kMdNotChecked[];
extern const char kMdNotCheckedCell[];
extern const char kMdGrew[];
extern const char kMdNoneGrew[];
extern const char kMdBooksLeftOut[];
extern const char kMdNewQueries[];
extern const char kMdOpenQueries[];
extern const char kMdQueriesLeftOut[];

// The index page of a folder of pages.
extern const char kIndexTitle[];
extern const char kIndexFilter[];
extern const char kIndexOpenOnly[];
extern const char kIndexNewOnly[];
extern const char *const kIndexColumns[];

// The note of the marks of a review file that judge no query.
std::string unmatched_note(size_t marks, const std::string &review_file);

// The page.
extern const char kTitleSuffix[];
extern const char kShowAll[];
extern const char kShowNone[];
extern const char kKeysHint[];
extern const char kShowFine[];
extern const char kNewOnly[];
extern const char kJudgeFine[];
extern const char kNotFine[];
extern const char kQueryWord[];
extern const char kQueriesWord[];
extern const char kJudgedFineWords[];
extern const char kNewWords[];
extern const char kNotePlaceholder[];
extern const char kExportReview[];
extern const char kKindColumn[];
extern const char kOpenColumn[];
extern const char kJudgedColumn[];
extern const char kGoTo[];
extern const char kStepThrough[];
extern const char kEveryKind[];
extern const char kBarLabel[];
extern const char kNoQueryYet[];
extern const char kPrevious[];
extern const char kNext[];
extern const char kPanel[];
extern const char kNoteLabel[];
extern const char kOneUnexported[];
extern const char kManyUnexported[];
extern const char kOrphansHeading[];
extern const char kOrphanDrop[];
extern const char kOrphanDropped[];
extern const char kAbsentWords[];
extern const char kDuplicatesCaption[];
extern const char *const kGroupNames[];

}  // namespace scrutext::view

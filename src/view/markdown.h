// The Markdown summary of a run, for a CI job's summary or a comment on a
// pull request: the totals, the kinds that grew against the baseline, a
// GitHub-flavoured table of the books that need work most, and the open
// queries (with --only-new, the new ones alone), each list cut at a number
// of rows with a line that says how many were left out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/check.h"
#include "report/output.h"
#include "view/check.h"
#include "view/summary.h"

namespace scrutext::view {

// Text as Markdown that stays in its table cell or list item: UTF-8 (a
// byte that begins no valid sequence as its Windows-1252 character, or,
// of a UTF-8 book, as U+FFFD), each ASCII punctuation character that
// Markdown reads behind a backslash, control characters as spaces.
void append_markdown(std::string &out, std::string_view s, bool utf8, bool book);

// The list items of a book's open queries (with only_new, the new ones
// alone), at most most of them.
std::string markdown_queries(const Checked &c, const std::string &name, size_t most, bool only_new);

// The open queries of a book as markdown_queries lists them: how many.
size_t open_listed(const Checked &c, bool only_new);

struct MarkdownRun {
  const std::vector<std::string> *files = nullptr;  // the run's
  std::vector<BookSummary> books;  // in the order given
  CollectionTally tally;
  std::string queries;             // the list items, at most max_rows
  size_t listed = 0, unlisted = 0;
  size_t max_rows = 0;
  bool only_new = false;           // the list holds the new queries alone
};

void write_markdown(Output &out, const MarkdownRun &run);

}  // namespace scrutext::view

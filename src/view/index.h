// The index page of a folder of pages: one row for each book with its
// counts, a link to its page, and a bar of the queries of each kind over
// the whole collection. The rows are data in the page, laid out by its
// script only where they are in view, so that it stays quick for tens of
// thousands of books; sorting and filtering work on that data.
#pragma once

#include <string>
#include <vector>

#include "core/check.h"
#include "report/output.h"
#include "view/summary.h"

namespace scrutext::view {

inline constexpr char kIndexName[] = "index.html";

struct IndexData {
  const std::vector<std::string> &files;  // the run's
  const std::vector<BookSummary> &books;
  const Titles &titles;
  const CollectionTally &tally;
};

void write_index(Output &out, const IndexData &d);

// Writes the index to path through a file beside it, renamed into place
// once whole; false when it cannot be written.
bool write_index_to(const std::string &path, const IndexData &d);

}  // namespace scrutext::view

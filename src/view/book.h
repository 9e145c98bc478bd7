// What the page shows of one checked file: its lines, its queries as the
// check hands them over, and what the first pass found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"
#include "review/baseline.h"
#include "review/collect.h"
#include "review/fingerprint.h"
#include "review/reviewfile.h"

namespace scrutext::view {

// A query as the check's collector gathers it (review/collect.h): its
// message id, kind, line and column, its text (the message after line and
// column, as the report prints it), its fingerprint, what it names, whether
// it is a remembered word (which a mark finds by its rule and word as well,
// review/markindex.h), and what the review makes of it: its baseline state
// and the mark that judges it fine.
using ViewQuery = review::CollectedQuery;
using review::BaselineState;

// A queried word that the report named once, and how often it came again.
struct Duplicate {
  std::string word;   // the book's bytes
  int64_t count;
  std::string note;   // as the report words it, without its line ends
};

// A field of the skipped header or footer, as scrutext -h echoes it.
struct HeaderField {
  int64_t line;
  const char *name;   // Title, Author, Release Date or Edition
  std::string text;   // the whole line
};

struct Book {
  std::string filename;
  std::string findings;            // the first pass's warnings and findings, as the report writes them
  std::string notes;               // the duplicate-word notes, as the report writes them
  std::string checked;             // the line counts, in the words of the overview summary
  int64_t lines_read = 0, lines_checked = 0;
  std::vector<Duplicate> duplicates;
  std::vector<ViewQuery> queries;  // in the order of the report
  std::vector<HeaderField> fields;
  int64_t firstline = 0, footerline = 0;
  // Whether the lines, the query texts and the report's words are UTF-8, and
  // the columns count characters; else every byte is a character.
  bool utf8 = false;

  // Against a baseline and a review file (view/judge.h), when there are.
  bool compared = false;                           // a baseline was given
  std::vector<const review::BaselineQuery *> absent;
  const review::ReviewFile *review = nullptr;
  std::vector<const review::Mark *> unmatched;     // the review file's marks that judge no query
  std::string sha256;                              // of the file, for a page: the key of its marks

  // The lines of the checking pass, numbered from 1, one after another in text.
  std::string text;
  std::vector<size_t> starts;      // line n begins at starts[n - 1]; one more entry ends the last

  size_t line_count() const { return starts.empty() ? 0 : starts.size() - 1; }
  std::string_view line(size_t n) const { return std::string_view(text).substr(starts[n - 1], starts[n] - starts[n - 1]); }
  // How many queries a mark judges fine.
  size_t judged() const {
    size_t n = 0;
    for (const ViewQuery &q : queries) n += q.mark != nullptr ? 1 : 0;
    return n;
  }
  // A line skipped as header or footer.
  bool skipped(int64_t n) const { return n < firstline || (footerline > 0 && n > footerline); }
};

}  // namespace scrutext::view

// What the collection's summary and index keep of each book: its counts
// alone, so that a run over many thousands of books never holds more of
// one than a few numbers and its names.
#pragma once

#include <cstdint>
#include <string>

#include "core/check.h"
#include "view/check.h"
#include "view/groups.h"

namespace scrutext::view {

struct BookSummary {
  std::string name;        // the file as given
  std::string page;        // its page's file name, beside the index
  std::string title_json;  // the header's Title, as a JSON string, or empty
  bool checked = false;
  int64_t lines = 0;
  int64_t queries = 0, fresh = 0, absent = 0, fine = 0;
  int64_t by_group[kGroupCount] = {};
};

// The counts over every book of a run.
struct CollectionTally {
  int64_t books = 0, not_checked = 0;
  int64_t queries = 0, fresh = 0, absent = 0, fine = 0;
  int64_t by_kind[kCounterCount] = {};
  int64_t fresh_by_kind[kCounterCount] = {};   // new, not judged fine
  int64_t absent_by_kind[kCounterCount] = {};
  bool compared = false;                       // against a baseline

  void add(const Checked &c, const BookSummary &s);
  void merge(const CollectionTally &o);
  // Queries of this kind against the baseline: new less absent.
  int64_t growth(int kind) const { return fresh_by_kind[kind] - absent_by_kind[kind]; }
};

// The summary of a book as checked and judged (view/judge.h).
BookSummary summarize(const Checked &c, const std::string &name);

}  // namespace scrutext::view

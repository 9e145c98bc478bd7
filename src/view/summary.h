// What the collection's summary and index keep of each book: its counts
// alone, so that a run over many thousands of books never holds more of
// one than a few numbers. Its name is the run's, by its place among the
// files; its title is kept in one text for all (Titles), so that nothing
// kept of a book is a block of its own on the heap, where blocks kept
// between those of the books being checked would leave the heap in pieces
// that it cannot give back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/check.h"
#include "view/check.h"
#include "view/groups.h"

namespace scrutext::view {

struct BookSummary {
  size_t file = 0;         // its place among the run's files
  size_t title_at = 0, title_size = 0;  // in Titles::text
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

// The books' titles, as JSON strings one after another.
struct Titles {
  std::string text;
  std::string_view of(const BookSummary &b) const { return std::string_view(text).substr(b.title_at, b.title_size); }
  void add(BookSummary &b, const std::string &title) {
    b.title_at = text.size();
    b.title_size = title.size();
    text += title;
  }
};

// The summary of file k as checked and judged (view/judge.h), and its
// header's Title as a JSON string, or empty.
BookSummary summarize(const Checked &c, size_t k, std::string &title);

}  // namespace scrutext::view

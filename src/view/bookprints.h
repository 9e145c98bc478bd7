// The fingerprints of a book's queries, made while the book is gathered:
// each as soon as the lines it reads are there, while they are still in
// the cache (made after the check, the lines of a large book would have to
// be read from memory again), and always in the order of the report, which
// their ranks follow.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "review/fingerprint.h"
#include "view/book.h"

namespace scrutext::view {

class BookPrints {
 public:
  explicit BookPrints(Book &b);

  // A query was added to the book; it names named.
  void query_added(std::string_view named);
  // A line was added to the book.
  void line_added() {
    if (!waiting_.empty()) make_ready();
  }
  // The book is whole: the queries that wait for lines it does not have.
  void finish();

 private:
  void make(ViewQuery &q, std::string_view named);
  // The waiting queries whose lines are there, in order.
  void make_ready();

  Book &b_;
  review::TextLines lines_;
  review::Fingerprinter prints_;
  size_t done_ = 0;                  // the queries that have their fingerprint
  std::deque<std::string> waiting_;  // what the others name, in order
};

}  // namespace scrutext::view

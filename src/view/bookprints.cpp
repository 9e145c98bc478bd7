#include "view/bookprints.h"

#include "core/check.h"

namespace scrutext::view {

BookPrints::BookPrints(Book &b)
    : b_(b), lines_{0, [this](int64_t n) { return b_.line(static_cast<size_t>(n)); }} {}

void BookPrints::make(ViewQuery &q, std::string_view named) {
  q.fingerprint = prints_.next(kMessages[q.msg].rule, review::fingerprint_line(lines_, q.line), named);
  done_++;
}

void BookPrints::query_added(std::string_view named) {
  lines_.count = static_cast<int64_t>(b_.line_count());
  ViewQuery &q = b_.queries.back();
  if (waiting_.empty() && q.line <= lines_.count) return make(q, named);
  waiting_.emplace_back(named);
}

void BookPrints::make_ready() {
  lines_.count = static_cast<int64_t>(b_.line_count());
  while (!waiting_.empty() && b_.queries[done_].line <= lines_.count) {
    make(b_.queries[done_], waiting_.front());
    waiting_.pop_front();
  }
}

void BookPrints::finish() {
  lines_.count = static_cast<int64_t>(b_.line_count());
  for (; !waiting_.empty(); waiting_.pop_front()) make(b_.queries[done_], waiting_.front());
}

}  // namespace scrutext::view

#include "view/summary.h"

#include <algorithm>
#include <cstring>

#include "view/jsontext.h"

namespace scrutext::view {

namespace {

// How far into a book whose header was not found as such a "Title:" line is looked for.
constexpr size_t kTitleLines = 100;

// A Title line's text after its name and colon, as JSON.
std::string title_text(const Book &b, std::string_view t) {
  t.remove_prefix(t.find(':') + 1);
  size_t begin = t.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  t = t.substr(begin, t.find_last_not_of(" \t\r\n") - begin + 1);
  std::string s;
  append_json_book(s, b.utf8, t);
  return s;
}

// The header's Title field; where no header was found, the first line
// near the top that begins "Title:", as the library's headers write it.
std::string title_of(const Book &b) {
  for (const HeaderField &f : b.fields)
    if (strcmp(f.name, "Title") == 0) return title_text(b, f.text);
  if (b.firstline > 1) return {};
  for (size_t n = 1; n <= std::min(b.line_count(), kTitleLines); n++)
    if (b.line(n).substr(0, 6) == "Title:") return title_text(b, b.line(n));
  return {};
}

}  // namespace

BookSummary summarize(const Checked &c, size_t k, std::string &title) {
  BookSummary s;
  s.file = k;
  if (!c.ok) return s;
  const Book &b = c.book;
  s.checked = true;
  title = title_of(b);
  s.lines = b.lines_read;
  s.absent = static_cast<int64_t>(b.absent.size());
  for (const ViewQuery &q : b.queries) {
    s.queries++;
    s.by_group[group_of(q.msg)]++;
    if (q.mark != nullptr) s.fine++;
    else if (q.baseline == BaselineState::fresh) s.fresh++;
  }
  return s;
}

void CollectionTally::add(const Checked &c, const BookSummary &s) {
  books++;
  if (!s.checked) {
    not_checked++;
    return;
  }
  queries += s.queries;
  fresh += s.fresh;
  absent += s.absent;
  fine += s.fine;
  const Book &b = c.book;
  compared = compared || b.compared;
  for (const ViewQuery &q : b.queries) {
    by_kind[q.counter]++;
    if (q.mark == nullptr && q.baseline == BaselineState::fresh) fresh_by_kind[q.counter]++;
  }
  for (const review::BaselineQuery *q : b.absent) absent_by_kind[kMessages[q->msg].counter]++;
}

}  // namespace scrutext::view

namespace scrutext::view {

void CollectionTally::merge(const CollectionTally &o) {
  books += o.books;
  not_checked += o.not_checked;
  queries += o.queries;
  fresh += o.fresh;
  absent += o.absent;
  fine += o.fine;
  compared = compared || o.compared;
  for (int k = 0; k < kCounterCount; k++) {
    by_kind[k] += o.by_kind[k];
    fresh_by_kind[k] += o.fresh_by_kind[k];
    absent_by_kind[k] += o.absent_by_kind[k];
  }
}

}  // namespace scrutext::view

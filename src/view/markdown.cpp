/*
 * Makes the Markdown summary in two stages. For each book, markdown_queries makes the list items
 * and open_listed counts the queries that qualify; a MarkdownRun holds the gathered results. Then
 * write_markdown puts totals, growth, table and list into one string and writes it at once. Names,
 * labels and book text pass through append_markdown, so that they cannot break the table or list
 * around them.
 */
#include "view/markdown.h"

#include "core/encodings.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>
#include <utility>

#include "view/escape.h"
#include "view/groups.h"
#include "view/texts.h"

namespace scrutext::view {

namespace {

// The characters that may open or close inline markup or a table cell
// anywhere; at the start of a cell or an item, any punctuation may begin
// a block (a list, a heading, a quote), as may digits and a '.' or ')'.
bool inline_special(unsigned char c) { return c != 0 && strchr("\\`*_[]<>|~&$", c) != nullptr; }

// In "12. x" the '.' has only digits before it and is escaped, since it would begin a numbered
// list; in "a.b" it is not. A '-' or '#' is escaped only as the first character. Here k counts
// from the start of s, so a cell's text must come in one piece.
bool escaped(std::string_view s, size_t k) {
  unsigned char c = static_cast<unsigned char>(s[k]);
  if (inline_special(c)) return true;
  if (!ispunct(c)) return false;
  size_t digits = 0;
  while (digits < k && isdigit(static_cast<unsigned char>(s[digits]))) digits++;
  return k == 0 || (digits == k && (c == '.' || c == ')'));
}

// Both the count and the list use this test, so that the number left out agrees with what is
// listed.
bool open(const ViewQuery &q, bool only_new) {
  return q.mark == nullptr && (!only_new || q.baseline == BaselineState::fresh);
}

std::string number(int64_t n) { return std::to_string(n); }

// A paragraph of one line, after a blank one.
void put_line(std::string &s, const std::string &line) {
  s += '\n';
  s += line;
  s += '\n';
}

// A row of cells, each already Markdown.
void put_row(std::string &s, const std::vector<std::string> &cells) {
  s += '|';
  for (const std::string &c : cells) {
    s += ' ';
    s += c;
    s += " |";
  }
  s += '\n';
}

// The head of a table: its labels, the first column left-aligned, the rest right.
void put_head(std::string &s, const std::vector<std::string> &labels) {
  put_row(s, labels);
  s += "| --- |";
  for (size_t k = 1; k < labels.size(); k++) s += " ---: |";
  s += '\n';
}

// The cells must keep the order and number of labels() after its first column: four with a
// baseline, two without.
std::vector<std::string> count_cells(const BookSummary &b, bool compared) {
  std::vector<std::string> cells{number(b.queries)};
  if (compared) {
    cells.push_back(number(b.fresh));
    cells.push_back(number(b.absent));
  }
  cells.push_back(number(b.fine));
  return cells;
}

std::vector<std::string> labels(bool compared, const char *first) {
  std::vector<std::string> l{first, kMdQueries};
  if (compared) {
    l.emplace_back(kMdNew);
    l.emplace_back(kMdAbsent);
  }
  l.emplace_back(kMdFine);
  return l;
}

void put_totals(std::string &s, const MarkdownRun &run) {
  const CollectionTally &t = run.tally;
  s += with_arg(kMdHeading, number(t.books) + (t.books == 1 ? kMdBook : kMdBooks));
  s += '\n';
  // Carries the totals in a book's shape so that count_cells lays out this row too; only the
  // fields it reads are set.
  BookSummary all;
  all.queries = t.queries;
  all.fresh = t.fresh;
  all.absent = t.absent;
  all.fine = t.fine;
  put_head(s, labels(t.compared, ""));
  std::vector<std::string> cells{kMdAllBooks};
  for (std::string &c : count_cells(all, t.compared)) cells.push_back(c);
  put_row(s, cells);
  if (t.not_checked > 0) {
    s += '\n';
    s += with_arg(kMdNotChecked, number(t.not_checked));
    s += '\n';
  }
}

void put_growth(std::string &s, const CollectionTally &t) {
  // Without a baseline nothing is said of growth, which differs from saying that no kind grew.
  if (!t.compared) return;
  std::string grown;
  for (int kind = 0; kind < kCounterCount; kind++) {
    // Kinds that shrank or stayed level are passed over: growths of 3, 0 and -2 give one entry,
    // with (+3).
    if (t.growth(kind) <= 0) continue;
    if (!grown.empty()) grown += ", ";
    append_markdown(grown, kind_label(kind), false, false);
    grown += " (+";
    grown += number(t.growth(kind));
    grown += ')';
  }
  s += "\n";
  s += grown.empty() ? std::string(kMdNoneGrew) : with_arg(kMdGrew, grown);
  s += "\n";
}

// The books in the order of the table: those not checked first, then by
// their new queries (against a baseline), then by their open ones, most first.
std::vector<size_t> table_order(const MarkdownRun &run) {
  std::vector<size_t> order(run.books.size());
  std::iota(order.begin(), order.end(), 0);
  // Pairs compare by their first part, then their second. Against a baseline, a book with 2 new
  // and 5 open queries comes before one with 0 new and 90 open; without one the first part is 0
  // for all checked books and the open queries decide. INT64_MAX puts books not checked on top,
  // and the stable sort keeps equal books in the order given.
  auto key = [&](const BookSummary &b) {
    return std::pair<int64_t, int64_t>(b.checked ? (run.tally.compared ? b.fresh : 0) : INT64_MAX, b.queries - b.fine);
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return key(run.books[x]) > key(run.books[y]); });
  return order;
}

void put_books(std::string &s, const MarkdownRun &run) {
  bool compared = run.tally.compared;
  s += "\n";
  put_head(s, labels(compared, kMdBookColumn));
  std::vector<size_t> order = table_order(run);
  size_t shown = std::min(order.size(), run.max_rows);
  for (size_t k = 0; k < shown; k++) {
    const BookSummary &b = run.books[order[k]];
    std::string name;
    append_markdown(name, (*run.files)[b.file], false, false);
    std::vector<std::string> cells{name};
    if (!b.checked) {
      cells.emplace_back(kMdNotCheckedCell);
      // Fills the row with blank cells to the width of the head: with a baseline, three after the
      // name and the notice. The label passed does not affect the number.
      cells.resize(labels(compared, "").size(), "");
    } else {
      for (std::string &c : count_cells(b, compared)) cells.push_back(c);
    }
    put_row(s, cells);
  }
  if (shown < order.size()) put_line(s, with_arg(kMdBooksLeftOut, number(static_cast<int64_t>(order.size() - shown))));
}

void put_queries(std::string &s, const MarkdownRun &run) {
  // Leaves out the heading too when no query qualifies.
  if (run.listed + run.unlisted == 0) return;
  s += "\n";
  s += run.only_new ? kMdNewQueries : kMdOpenQueries;
  s += "\n\n";
  s += run.queries;
  if (run.unlisted > 0) put_line(s, with_arg(kMdQueriesLeftOut, number(static_cast<int64_t>(run.unlisted))));
}

}  // namespace

void append_markdown(std::string &out, std::string_view s, bool utf8, bool book) {
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  for (size_t k = 0; k < s.size();) {
    unsigned char c = p[k];
    if (c < 128) {
      if (escaped(s, k)) out += '\\';
      // A line end kept as it is would cut off the table row or list item.
      out += c < 32 || c == 127 ? ' ' : static_cast<char>(c);
      k++;
      continue;
    }
    U8Char u = decode_utf8(p + k, s.size() - k);
    // In an 8-bit book the bytes C3 A9 are two characters, U+00C3 and U+00A9, even though they
    // form valid UTF-8; in a file name or a UTF-8 book they are U+00E9. The step below repeats
    // this condition, so that a byte taken alone advances by 1.
    if (u.valid && (utf8 || !book)) out.append(s.data() + k, u.len);
    else append_utf8(out, book && utf8 ? 0xFFFD : cp1252_char(c));
    k += u.valid && (utf8 || !book) ? u.len : 1;
  }
}

size_t open_listed(const Checked &c, bool only_new) {
  if (!c.ok) return 0;
  size_t n = 0;
  for (const ViewQuery &q : c.book.queries)
    if (open(q, only_new)) n++;
  return n;
}

std::string markdown_queries(const Checked &c, const std::string &name, size_t most, bool only_new) {
  std::string s;
  if (!c.ok) return s;
  const Book &b = c.book;
  size_t n = 0;
  for (const ViewQuery &q : b.queries) {
    // Tested before the query is looked at, so a most of 0 lists nothing.
    if (n == most) break;
    if (!open(q, only_new)) continue;
    s += "- ";
    append_markdown(s, name, false, false);
    s += ':';
    s += number(q.line);
    // Without a column of 1 or more the place is just name and line, as in book.txt:12 instead of
    // book.txt:12:5.
    if (q.column >= 1) {
      s += ':';
      s += number(q.column);
    }
    s += " \xE2\x80\x94 ";  // an em dash
    append_markdown(s, q.text, b.utf8, true);
    s += '\n';
    n++;
  }
  return s;
}

// The parts after the totals begin with a line end of their own, which leaves the blank line that
// ends the table or paragraph before them.
void write_markdown(Output &out, const MarkdownRun &run) {
  std::string s;
  put_totals(s, run);
  put_growth(s, run.tally);
  put_books(s, run);
  put_queries(s, run);
  out.write(s.data(), s.size());
}

}  // namespace scrutext::view

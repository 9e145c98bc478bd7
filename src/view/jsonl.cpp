/*
 * Writes one file's result as JSON by appending to a single string that is passed through all the
 * put_ functions. json_line opens the object and writes the members that both outcomes share, then
 * put_checked or put_refused adds the rest. Commas come from append_json_key, which puts one
 * before the key unless told that it is the first; so the first member of each object must say so,
 * or be written by hand, and a member moved to the front must change with it.
 */
#include "view/jsonl.h"

#include "view/findings.h"
#include "view/groups.h"
#include "view/jsontext.h"
#include "view/reviewjson.h"
#include "view/tally.h"

namespace scrutext::view {

namespace {

// The rule's id goes in as it stands, so it must hold nothing that JSON would escape. A count of 0
// is left out, not written as 0.
void put_finding(std::string &s, const Finding &f) {
  s += "{\"rule\":\"";
  s += f.rule->id;
  s += '"';
  append_json_key(s, "message");
  append_json_text(s, f.message);
  if (f.count) {
    append_json_key(s, "count");
    append_json_number(s, f.count);
  }
  s += '}';
}

void put_warnings(std::string &s, const std::vector<Finding> &warnings) {
  append_json_key(s, "warnings");
  s += '[';
  for (size_t k = 0; k < warnings.size(); k++) {
    if (k > 0) s += ',';
    put_finding(s, warnings[k]);
  }
  s += ']';
}

void put_header(std::string &s, const Book &b) {
  append_json_key(s, "header");
  // The += yields s itself, so the brace is in place before the key is appended.
  append_json_key(s += '{', "first_checked_line", true);
  append_json_number(s, std::max<int64_t>(b.firstline, 1));
  append_json_key(s, "footer_line");
  // A footerline of 0 or less means that there is none, and gives null.
  append_json_number(s, b.footerline > 0 ? std::optional<int64_t>(b.footerline) : std::nullopt);
  append_json_key(s, "fields");
  s += '[';
  const std::vector<HeaderField> &fields = b.fields;
  for (size_t k = 0; k < fields.size(); k++) {
    s += k > 0 ? ",{" : "{";
    append_json_key(s, "line", true);
    append_json_number(s, fields[k].line);
    append_json_key(s, "name");
    append_json_text(s, fields[k].name);
    append_json_key(s, "text");
    append_json_book(s, b.utf8, fields[k].text);
    s += '}';
  }
  s += "]}";
}

void put_counts(std::string &s, const Book &b) {
  Tally t = tally(b.queries);
  append_json_key(s, "lines");
  append_json_key(s += '{', "read", true);
  append_json_number(s, b.lines_read);
  append_json_key(s, "checked");
  append_json_number(s, b.lines_checked);
  s += '}';
  append_json_key(s, "counts");
  s += '{';
  // Each kind is written, even at 0, so that the counts have the same keys for every checked book.
  for (int k = 0; k < kCounterCount; k++) {
    if (k > 0) s += ',';
    append_json_text(s, kind_label(k));
    s += ':';
    append_json_number(s, t.by_kind[k]);
  }
  append_json_key(s, "total");
  append_json_number(s, t.total);
  s += '}';
}

// The text of a query's line, or null where the line is not in the book.
void put_line_text(std::string &s, const Book &b, int64_t line) {
  if (line < 1 || static_cast<size_t>(line) > b.line_count()) s += "null";
  else append_json_book(s, b.utf8, b.line(static_cast<size_t>(line)));
}

void put_queries(std::string &s, const Book &b) {
  // The labels as finished JSON strings, made once for the book and not again for each query;
  // q.counter indexes them.
  std::string kinds[kCounterCount];
  for (int k = 0; k < kCounterCount; k++) append_json_text(kinds[k], kind_label(k));
  append_json_key(s, "queries");
  s += '[';
  for (size_t k = 0; k < b.queries.size(); k++) {
    const ViewQuery &q = b.queries[k];
    s += k > 0 ? ",{" : "{";
    append_json_key(s, "line", true);
    append_json_number(s, q.line);
    append_json_key(s, "column");
    // A negative column becomes null, while 0 is kept as a number.
    append_json_number(s, q.column >= 0 ? std::optional<int64_t>(q.column) : std::nullopt);
    append_json_key(s, "kind");
    s += kinds[q.counter];
    append_json_key(s, "rule");
    s += '"';
    s += query_rule(q.msg).id;
    s += '"';
    append_json_key(s, "message");
    append_json_book(s, b.utf8, q.text);
    append_json_key(s, "text");
    put_line_text(s, b, q.line);
    append_json_key(s, "fingerprint");
    append_json_fingerprint(s, q.fingerprint);
    // Left out without a baseline, where the state would tell nothing.
    if (b.compared) {
      append_json_key(s, "baseline");
      append_json_baseline(s, q.baseline);
    }
    // Written only when true: a query without this member is not judged fine.
    if (q.mark != nullptr) {
      append_json_key(s, "suppressed");
      s += "true";
    }
    s += '}';
  }
  s += ']';
}

// The queries of the baseline that this run does not have.
void put_absent(std::string &s, const Book &b) {
  append_json_key(s, "absent");
  s += '[';
  for (size_t k = 0; k < b.absent.size(); k++) {
    if (k > 0) s += ',';
    append_json_absent(s, *b.absent[k]);
  }
  s += ']';
}

// The review file read: how many queries it judges fine, and its marks that judge none.
void put_review(std::string &s, const Book &b) {
  append_json_key(s, "review");
  append_json_key(s += '{', "file", true);
  // Reads through b.review, so the caller must have checked that it is not null.
  append_json_text(s, b.review->path);
  append_json_key(s, "judged");
  append_json_number(s, static_cast<int64_t>(b.judged()));
  append_json_key(s, "unmatched");
  s += '[';
  for (size_t k = 0; k < b.unmatched.size(); k++) {
    if (k > 0) s += ',';
    append_json_mark(s, *b.unmatched[k]);
  }
  s += "]}";
}

void put_duplicates(std::string &s, const Book &b) {
  append_json_key(s, "duplicates");
  s += '[';
  for (size_t k = 0; k < b.duplicates.size(); k++) {
    s += k > 0 ? ",{" : "{";
    append_json_key(s, "word", true);
    append_json_book(s, b.utf8, b.duplicates[k].word);
    append_json_key(s, "count");
    append_json_number(s, b.duplicates[k].count);
    s += '}';
  }
  s += ']';
}

// The members absent and review depend on what the run was given. An empty absent list thus says
// that the baseline was compared and nothing is missing, and no such member says that there was no
// comparison.
void put_checked(std::string &s, const Checked &c) {
  const Book &b = c.book;
  append_json_key(s, "encoding");
  s += b.utf8 ? "\"utf-8\"" : "\"8-bit\"";
  put_warnings(s, c.findings);
  put_header(s, b);
  put_counts(s, b);
  put_queries(s, b);
  put_duplicates(s, b);
  if (b.compared) put_absent(s, b);
  if (b.review != nullptr) put_review(s, b);
}

// The refusal stands alone under error. Findings of level error are kept out of the warnings,
// which go through the same writer as those of a checked book.
void put_refused(std::string &s, const Checked &c) {
  append_json_key(s, "error");
  put_finding(s, c.refusal);
  std::vector<Finding> warnings;
  for (const Finding &f : c.findings)
    if (f.rule->level != Level::error) warnings.push_back(f);
  put_warnings(s, warnings);
}

}  // namespace

// Status follows c.ok alone: open queries do not make it a failure. Both branches begin with a
// comma, so they must come after at least one member.
std::string json_line(const Checked &c, const std::string &name) {
  std::string s = "{";
  append_json_key(s, "file", true);
  append_json_text(s, name);
  append_json_key(s, "checked");
  s += c.ok ? "true" : "false";
  append_json_key(s, "status");
  append_json_number(s, c.ok ? EXIT_OK : EXIT_FAIL);
  if (c.ok) put_checked(s, c);
  else put_refused(s, c);
  s += "}\n";
  return s;
}

}  // namespace scrutext::view

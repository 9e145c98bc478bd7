#include "view/check.h"

#include <sys/stat.h>

#include <memory>
#include <optional>

#include "report/textreport.h"
#include "review/collect.h"
#include "review/digest.h"
#include "review/wholefile.h"

namespace scrutext::view {

namespace {

// The lines before the first and after the last that are not empty.
std::string trim_blank_lines(const std::string &s) {
  size_t begin = s.find_first_not_of('\n');
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of('\n') - begin + 1);
}

// The first pass's warnings and findings as the report writes them, with
// the line it writes when the first pass accepted the text.
std::string findings_block(const review::CheckResult &r) {
  std::string s;
  for (size_t k = 0; k < r.notes.size(); k++) {
    if (r.surveyed && k == r.notes_surveyed) s += '\n';
    s += note_lines(r.notes[k].event());
  }
  if (r.surveyed && r.notes_surveyed == r.notes.size()) s += '\n';
  return trim_blank_lines(s);
}

// The book of a text checked to its end, out of the check's result.
void fill_book(review::CheckResult &r, bool overview, Book &b) {
  b.utf8 = r.utf8;
  b.firstline = r.firstline;
  b.footerline = r.footerline;
  for (review::CollectedField &f : r.fields) b.fields.push_back({f.line, f.name, std::move(f.text)});
  b.queries = std::move(r.queries);
  for (review::CollectedDuplicate &d : r.duplicates) {
    // The overview writes no duplicate-word notes.
    if (!overview) b.notes += (b.notes.empty() ? "" : "\n\n") + d.message;
    b.duplicates.push_back({std::move(d.word), d.count, std::move(d.message)});
  }
  b.lines_read = r.lines_read;
  b.lines_checked = r.lines_checked;
  b.checked = std::move(r.checked);
  b.findings = findings_block(r);
  b.text = std::move(r.text);
  b.starts = std::move(r.starts);
}

}  // namespace

Checked check_file(const Options &o, const char *name, bool digest) {
  Checked c;
  auto report = std::make_unique<Output>();
  auto err = std::make_unique<Output>();
  TextReport text_report(*report, *err, o);
  review::Collect how{.lines = true, .fingerprints = true, .reserve = 0, .also = &text_report};
  // For the digest the file is read whole first, a pipe too, and checked
  // from memory; a file that cannot be read is left to the check, which
  // tells why as scrutext does.
  std::string why;
  std::optional<std::string> bytes = digest ? review::read_whole_file(name, why) : std::nullopt;
  struct stat st;
  if (bytes) {
    c.book.sha256 = review::sha256_hex(*bytes);
    how.reserve = bytes->size();
  } else if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
    how.reserve = static_cast<size_t>(st.st_size);
  }
  Source source = bytes ? Source::memory(name, *bytes) : Source::file(name);
  review::CheckResult r = review::collect(source, o, how);
  c.ok = r.status == EXIT_OK;
  for (const review::CollectedNote &n : r.notes) {
    c.findings.push_back(finding_of(n));
    if (n.level == Level::error) c.refusal = c.findings.back();
  }
  if (c.ok) fill_book(r, o.overview, c.book);
  c.book.filename = name;
  report->flush();
  err->flush();
  if (!c.ok) {
    c.report = report->text();
    c.book = Book();
  }
  c.err = err->text();
  return c;
}

}  // namespace scrutext::view

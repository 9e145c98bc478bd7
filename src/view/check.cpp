#include "view/check.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "review/digest.h"
#include "report/textreport.h"
#include "review/wholefile.h"
#include "view/bookprints.h"

namespace scrutext::view {

namespace {

// The lines before the first and after the last that are not empty.
std::string trim_blank_lines(const std::string &s) {
  size_t begin = s.find_first_not_of('\n');
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of('\n') - begin + 1);
}

// Gathers the book from the events of one check, beside the text report
// that scrutext would write of it.
class Collector : public TextReport {
 public:
  Collector(Output &report, Output &err, const Options &o, Checked &c)
      : TextReport(report, err, o), overview_(o.overview), c_(c), prints_(c.book) {
    c_.book.starts.push_back(0);
  }

  // Room for a file of this many bytes, so that its lines are not copied as they grow.
  void reserve(size_t bytes) {
    c_.book.text.reserve(bytes);
    c_.book.starts.reserve(bytes / 8 + 2);  // what is never used is never touched
  }

  void note(const NoteEvent &e) override {
    TextReport::note(e);
    c_.findings.push_back(finding_of(e));
    if (e.level == Level::error) c_.refusal = c_.findings.back();
    findings_ += note_lines(e);
  }
  void surveyed() override {
    TextReport::surveyed();
    findings_ += '\n';
  }
  void reading(bool utf8, int64_t first, int64_t footer) override {
    c_.book.utf8 = utf8;
    c_.book.firstline = first;
    c_.book.footerline = footer;
  }
  void header_field(const HeaderFieldEvent &e) override {
    TextReport::header_field(e);
    c_.book.fields.push_back({e.line, e.field, std::string(e.text)});
  }
  bool wants_queries() const override { return true; }
  void query(const QueryEvent &e) override {
    c_.book.queries.push_back({e.msg, e.kind, e.line, e.column, query_message(e)});
    prints_.query_added(e.named);
    if (!overview_) TextReport::query(e);
  }
  bool wants_lines() const override { return true; }
  void line(int64_t /*number*/, const char *text, int len) override {
    c_.book.text.append(text, static_cast<size_t>(len));
    c_.book.starts.push_back(c_.book.text.size());
    prints_.line_added();
  }
  void duplicate(const DuplicateEvent &e) override {
    TextReport::duplicate(e);
    std::string note = duplicate_message(e);
    if (!overview_) notes_ += (notes_.empty() ? "" : "\n\n") + note;
    c_.book.duplicates.push_back({std::string(e.word), e.count, std::move(note)});
  }
  // The check is over: the fingerprints of the queries that wait for lines the book does not have.
  void finish() { prints_.finish(); }
  void summary(const SummaryEvent &e) override {
    TextReport::summary(e);
    Book &b = c_.book;
    b.lines_read = e.lines_read;
    b.lines_checked = e.lines_checked;
    b.checked = checked_message(e);
    b.findings = trim_blank_lines(findings_);
    b.notes = notes_;
  }

 private:
  bool overview_;
  Checked &c_;
  BookPrints prints_;
  std::string findings_, notes_;  // as the report words them
};

}  // namespace

Checked check_file(const Options &o, const char *name, bool digest) {
  Checked c;
  auto report = std::make_unique<Output>();
  auto err = std::make_unique<Output>();
  Collector collect(*report, *err, o, c);
  // For the digest the file is read whole first, a pipe too, and checked
  // from memory; a file that cannot be read is left to the check, which
  // tells why as scrutext does.
  std::string why;
  std::optional<std::string> bytes = digest ? review::read_whole_file(name, why) : std::nullopt;
  struct stat st;
  if (bytes) {
    c.book.sha256 = review::sha256_hex(*bytes);
    collect.reserve(bytes->size());
  } else if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
    collect.reserve(static_cast<size_t>(st.st_size));
  }
  Source source = bytes ? Source::memory(name, *bytes) : Source::file(name);
  c.ok = check(source, o, collect) == EXIT_OK;
  collect.finish();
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

#include "book.h"

#include <cinttypes>
#include <cstdio>

#include "core/messages.h"

namespace scrutext::view {

namespace {

std::string format_heading(const char *filename) {
  std::string s(kFileHeading);
  return s.replace(s.find("%s"), 2, filename);
}

// The lines before the first and after the last that are not empty.
std::string trim_blank_lines(std::string s) {
  size_t begin = s.find_first_not_of('\n');
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of('\n') - begin + 1);
}

// Where the last n lines of s begin (s ends in a line end).
size_t last_lines_start(const std::string &s, size_t n) {
  size_t seen = 0;
  for (size_t k = s.size(); k > 0; k--)
    if (s[k - 1] == '\n' && seen++ == n) return k;
  return 0;
}

}  // namespace

Collector::Collector(Output &report) : report_(report) { book_.starts.push_back(0); }

// Whatever the report holds when the checking pass begins is the file
// heading and the first pass's findings.
void Collector::note_checking_start() {
  if (started_) return;
  started_ = true;
  report_.flush();
  findings_end_ = report_.text().size();
}

void Collector::reserve(size_t bytes) {
  book_.text.reserve(bytes);
  book_.starts.reserve(bytes / 8 + 2);  // what is never used is never touched
}

void Collector::reading(bool utf8) { book_.utf8 = utf8; }

void Collector::query(const QueryRecord &rec) {
  note_checking_start();
  book_.queries.push_back({rec.msg, rec.counter, rec.line, rec.column, rec.text});
}

void Collector::line(int64_t /*number*/, const char *text, int len) {
  note_checking_start();
  book_.text.append(text, static_cast<size_t>(len));
  book_.starts.push_back(book_.text.size());
}

Book Collector::finish(const Run &r, const char *filename) {
  report_.flush();
  const std::string &report = report_.text();
  if (!started_) findings_end_ = report.size();

  std::string head = report.substr(0, findings_end_);
  std::string heading = format_heading(filename);
  if (head.compare(0, heading.size(), heading) == 0) head.erase(0, heading.size());
  book_.findings = trim_blank_lines(head);

  // The notes end the report: an empty line and the note, for each word counted.
  if (!r.flag(SW_O)) {
    size_t lines = 0;
    for (int64_t n : r.dupcnt) lines += n != 0 ? 2 : 0;
    book_.notes = trim_blank_lines(report.substr(last_lines_start(report, lines)));
  }

  for (int k = 0; k < kQwordCount; k++)
    if (r.dupcnt[k] != 0) book_.duplicates.push_back({r.utf8 ? r.qword_raw[k] : r.qword[k], r.dupcnt[k]});
  book_.lines_read = r.linecnt;
  book_.lines_checked = r.checked_linecnt;

  char checked[200];
  snprintf(checked, sizeof checked, kSummaryChecked, r.checked_linecnt, r.linecnt, r.linecnt - r.checked_linecnt);
  book_.checked = trim_blank_lines(checked);
  book_.checked.erase(0, book_.checked.find_first_not_of(' '));

  book_.filename = filename;
  book_.firstline = r.st.firstline;
  book_.footerline = r.st.footerline;
  return std::move(book_);
}

}  // namespace scrutext::view

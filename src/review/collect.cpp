#include "review/collect.h"

#include <utility>

namespace scrutext::review {

namespace {

// Gathers the events of one check into its result, passing each on to the
// listener that hears it too. A query's fingerprint is made as soon as the
// lines it reads are there, while they are still in the cache (made after
// the check, the lines of a large book would have to be read from memory
// again), and always in the order of the report, which their ranks follow.
class Collector : public Listener {
 public:
  Collector(CheckResult &r, const Collect &how)
      : r_(r), how_(how), keep_(how.lines || how.fingerprints),
        lines_{0, [this](int64_t n) { return r_.line(static_cast<size_t>(n)); }} {
    if (!keep_) return;
    r_.starts.push_back(0);
    r_.text.reserve(how.reserve);
    r_.starts.reserve(how.reserve / 8 + 2);  // what is never used is never touched
  }

  void begin(std::string_view name) override {
    r_.opened = true;
    if (how_.also != nullptr) how_.also->begin(name);
  }
  void note(const NoteEvent &e) override {
    r_.notes.push_back({e.note, e.rule, e.level, e.count, std::string(e.arg), note_message(e)});
    if (!surveyed_) r_.notes_surveyed = r_.notes.size();
    if (how_.also != nullptr) how_.also->note(e);
  }
  void surveyed() override {
    surveyed_ = r_.surveyed = true;
    if (how_.also != nullptr) how_.also->surveyed();
  }
  void reading(bool utf8, int64_t first, int64_t footer) override {
    r_.utf8 = utf8;
    r_.firstline = first;
    r_.footerline = footer;
    if (how_.also != nullptr) how_.also->reading(utf8, first, footer);
  }
  void header_field(const HeaderFieldEvent &e) override {
    r_.fields.push_back({e.line, e.field, std::string(e.text), e.edition});
    if (how_.also != nullptr) how_.also->header_field(e);
  }
  void query(const QueryEvent &e) override {
    r_.queries.push_back({.msg = e.msg, .counter = e.kind, .line = e.line, .column = e.column,
                          .text = query_message(e), .at = e.at, .extent = e.extent, .named = std::string(e.named),
                          .remembered = e.remembered, .rule = e.rule, .line_begin = e.line_begin,
                          .line_end = e.line_end, .begin = e.begin, .end = e.end});
    if (how_.fingerprints) make_ready();
    if (how_.also != nullptr && how_.also->wants_queries()) how_.also->query(e);
  }
  bool wants_lines() const override { return keep_ || (how_.also != nullptr && how_.also->wants_lines()); }
  void line(int64_t number, const char *text, int len) override {
    if (keep_) {
      r_.text.append(text, static_cast<size_t>(len));
      r_.starts.push_back(r_.text.size());
      if (how_.fingerprints && printed_ < r_.queries.size()) make_ready();
    }
    if (how_.also != nullptr && how_.also->wants_lines()) how_.also->line(number, text, len);
  }
  void duplicate(const DuplicateEvent &e) override {
    r_.duplicates.push_back({std::string(e.word), e.count, duplicate_message(e)});
    if (how_.also != nullptr) how_.also->duplicate(e);
  }
  void summary(const SummaryEvent &e) override {
    r_.lines_read = e.lines_read;
    r_.lines_checked = e.lines_checked;
    for (int k = 0; k < kCounterCount; k++) r_.counters[k] = e.counters[k];
    r_.checked = checked_message(e);
    if (how_.also != nullptr) how_.also->summary(e);
  }

  // The check is over: the fingerprints of the queries that wait for
  // lines the text does not have; and the lines, where not asked for.
  void finish() {
    if (how_.fingerprints) make_all();
    if (!how_.lines) {
      std::string().swap(r_.text);
      std::vector<size_t>().swap(r_.starts);
    }
  }

 private:
  void make(CollectedQuery &q) {
    q.fingerprint = prints_.next(q.rule, fingerprint_line(lines_, q.line), q.named);
    printed_++;
  }
  // The waiting queries whose lines are there, in order.
  void make_ready() {
    lines_.count = static_cast<int64_t>(r_.line_count());
    while (printed_ < r_.queries.size() && r_.queries[printed_].line <= lines_.count) make(r_.queries[printed_]);
  }
  void make_all() {
    lines_.count = static_cast<int64_t>(r_.line_count());
    while (printed_ < r_.queries.size()) make(r_.queries[printed_]);
  }

  CheckResult &r_;
  const Collect &how_;
  bool keep_;
  bool surveyed_ = false;
  TextLines lines_;
  Fingerprinter prints_;
  size_t printed_ = 0;  // the queries that have their fingerprint
};

}  // namespace

CheckResult collect(const Source &source, const Options &options, const Collect &how) {
  CheckResult r;
  Collector collector(r, how);
  r.status = check(source, options, collector);
  collector.finish();
  return r;
}

}  // namespace scrutext::review

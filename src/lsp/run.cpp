#include "lsp/run.h"

#include <string>
#include <vector>

#include "core/check.h"
#include "review/fingerprint.h"

namespace scrutext::lsp {

namespace {

// Copies what the check tells out of its events, which last only for the
// call, and the checked lines for the queries' fingerprints.
class Collector : public Listener {
 public:
  explicit Collector(CheckResult &out, size_t bytes) : out_(out) {
    text_.reserve(bytes);
    starts_.push_back(0);
  }

  void note(const NoteEvent &e) override {
    if (e.note == NOTE_DUPLICATE_WORD) return;  // comes as a duplicate()
    out_.findings.push_back({e.rule, e.level == Level::error, note_message(e)});
  }
  void reading(bool utf8, int64_t, int64_t) override { out_.utf8 = utf8; }
  void query(const QueryEvent &e) override {
    out_.queries.push_back({e.rule, e.line, e.column, e.at, e.extent, std::string(e.named), query_message(e), e.remembered,
                            {}, {}, static_cast<size_t>(e.line_begin), static_cast<size_t>(e.line_end),
                            static_cast<size_t>(e.begin), static_cast<size_t>(e.end)});
  }
  bool wants_lines() const override { return true; }
  void line(int64_t, const char *text, int len) override {
    text_.append(text, static_cast<size_t>(len));
    starts_.push_back(text_.size());
  }
  void duplicate(const DuplicateEvent &e) override {
    out_.duplicates.push_back({std::string(e.word), duplicate_message(e)});
  }

  // The fingerprints, as scrutext-view makes them: over the lines that the
  // checking pass read, in the order of the report.
  void fingerprint() {
    review::TextLines lines{static_cast<int64_t>(starts_.size()) - 1, [this](int64_t n) {
      size_t k = static_cast<size_t>(n);
      return std::string_view(text_).substr(starts_[k - 1], starts_[k] - starts_[k - 1]);
    }};
    review::Fingerprinter prints;
    for (Query &q : out_.queries) {
      std::string_view line = review::fingerprint_line(lines, q.line);
      q.fingerprint = std::string(review::as_text(prints.next(q.rule, line, q.named)));
      q.print_line = std::string(line);
    }
  }

 private:
  CheckResult &out_;
  std::string text_;           // the checked lines, one after another
  std::vector<size_t> starts_;  // line n begins at starts_[n - 1]; one more ends the last
};

}  // namespace

CheckResult run_check(std::string_view text, const Settings &settings) {
  Options options;
  settings.apply(options);
  options.use_cores(usable_cores());
  CheckResult result;
  Collector collect(result, text.size());
  check(Source::memory("document", text), options, collect);
  collect.fingerprint();
  return result;
}

}  // namespace scrutext::lsp

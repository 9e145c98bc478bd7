#include "lsp/run.h"

#include <string>
#include <vector>

#include "core/check.h"

namespace scrutext::lsp {

namespace {

// Copies what the check tells out of its events, which last only for the call.
class Collector : public Listener {
 public:
  explicit Collector(CheckResult &out) : out_(out) {}

  void note(const NoteEvent &e) override {
    if (e.note == NOTE_DUPLICATE_WORD) return;  // comes as a duplicate()
    out_.findings.push_back({e.rule, e.level == Level::error, std::string(e.text)});
  }
  void reading(bool utf8, int64_t, int64_t) override { out_.utf8 = utf8; }
  void query(const QueryEvent &e) override {
    std::string_view text = e.text;
    std::string_view tail = kNotReportingDuplicates;
    bool remembered = text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
    out_.queries.push_back({e.rule, e.line, e.column, e.at, e.extent, std::string(e.named), std::string(e.echo),
                            std::string(text), remembered});
  }
  void duplicate(const DuplicateEvent &e) override {
    out_.duplicates.push_back({std::string(e.word), std::string(e.text)});
  }

 private:
  CheckResult &out_;
};

}  // namespace

CheckResult run_check(std::string_view text, const Settings &settings) {
  std::vector<std::string> args = settings.switches();
  std::vector<const char *> argv = {"scrutext-lsp"};
  for (const std::string &a : args) argv.push_back(a.c_str());
  Options options;
  parse_switches(options.pswit, static_cast<int>(argv.size()), argv.data());
  adjust_switches(options.pswit);
  options.use_cores(usable_cores());
  CheckResult result;
  Collector collect(result);
  check(Source::memory("document", text), options, collect);
  return result;
}

}  // namespace scrutext::lsp

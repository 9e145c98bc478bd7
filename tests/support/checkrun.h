// Running the checker into memory, as the front ends run it: the one
// helper of the tests for a report, a run of one step, or a switch table.
#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/check.h"
#include "core/scrutext.h"
#include "report/textreport.h"
#include "switches/switches.h"

namespace scrutext::checkrun {

// The options of a command line's switches, as main sets them.
// switches: the switches as they are typed, "-v -e" or "".
inline Options options_for(const std::string &switches, int helpers = 0, int parts = 1) {
  std::istringstream in(switches);
  SwitchLetters letters;
  for (std::string w; in >> w;) add_switch_argument(letters, w.c_str());
  Options o;
  apply_switches(letters, o);
  o.helpers = helpers;
  o.parts = parts;
  return o;
}

struct Report {
  int status;
  std::string out, err;
  int64_t counters[kCounterCount] = {};  // the queries of each kind, after a complete check
};

// The text report, and the counts of its summary.
class CountingReport : public TextReport {
 public:
  CountingReport(Output &out, Output &err, const Options &o, int64_t *counters)
      : TextReport(out, err, o), counters_(counters) {}
  void summary(const SummaryEvent &e) override {
    std::copy(e.counters, e.counters + kCounterCount, counters_);
    TextReport::summary(e);
  }

 private:
  int64_t *counters_;
};

// The text report of source, as scrutext writes it.
inline Report report_of(const Source &source, const Options &options) {
  Output out, err;
  Report r;
  CountingReport report(out, err, options, r.counters);
  r.status = check(source, options, report);
  out.flush();
  err.flush();
  r.out = out.text();
  r.err = err.text();
  return r;
}

inline std::string report_text(const char *path, const std::string &switches, int helpers = 0, int parts = 1) {
  return report_of(Source::file(path), options_for(switches, helpers, parts)).out;
}

// A run state whose listener writes the text report into memory, for
// tests that call one step of the checker themselves.
struct ReportingRun {
  explicit ReportingRun(const Options &o = Options()) : report(out, err, o) {
    run->opt = o;
    run->listener = &report;
  }
  std::string text() {
    out.flush();
    return out.text();
  }

  std::unique_ptr<Run> run = std::make_unique<Run>();
  Output out, err;
  TextReport report;
};

}  // namespace scrutext::checkrun

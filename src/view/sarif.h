// The SARIF report: one log with one run of scrutext over every file. Each
// query is a result at its line and column (the run counts columns in
// Unicode code points: an 8-bit book's bytes are characters too), the
// first pass's findings and the duplicate-word notes are results of level
// note, and a file not checked is a tool notification. Each location is
// the file's URI, relative to the current folder where it can be.
#pragma once

#include <cstdint>
#include <string>

#include "view/check.h"
#include "core/check.h"
#include "report/output.h"
#include "view/gzipmeter.h"

namespace scrutext::view {

// What a log of the new queries alone leaves out, counted in its run's
// properties so that nothing is hidden without a word.
struct LeftOut {
  int64_t unchanged = 0, absent = 0, judged_fine = 0, notes = 0;
  void add(const LeftOut &o) {
    unchanged += o.unchanged;
    absent += o.absent;
    judged_fine += o.judged_fine;
    notes += o.notes;
  }
};

// The results of one file: objects joined by ",\n", or nothing; how many
// in results. With only_new, those of the queries new against the
// baseline and not judged fine alone, the rest counted in left.
std::string sarif_results(const Checked &c, const std::string &name, const std::string &cwd, bool only_new,
                          LeftOut &left, size_t &results);
inline std::string sarif_results(const Checked &c, const std::string &name, const std::string &cwd) {
  LeftOut left;
  size_t results = 0;
  return sarif_results(c, name, cwd, false, left, results);
}

// The note, as a notification, of the marks of a book's review file that
// judge none of its queries; empty when all do.
std::string sarif_unmatched_note(const Checked &c, const std::string &name, const std::string &cwd);

// The notification of a file not checked.
std::string sarif_notification(const Checked &c, const std::string &name, const std::string &cwd);

// What code scanning accepts of one upload; a log past any is rejected whole.
inline constexpr uint64_t kMostResults = 25000;   // in one run
inline constexpr uint64_t kMostRuns = 20;
inline constexpr uint64_t kMostGzipped = 10u << 20;

// Writes the log in order: its head with the tool's rules, the run's
// category and the folder that relative URIs are relative to, the current
// one (when known), the results of each file in turn, then the invocation
// with its notifications and, of a log of new queries, what it left out.
class SarifLog {
 public:
  explicit SarifLog(Output &out) : out_(out), gzipped_(kMostGzipped) {}
  void begin(const std::string &cwd, const std::string &category);
  void add_results(const std::string &results, size_t count);
  void add_notification(const std::string &notification);
  void end(int exit_status, const LeftOut *left);
  // What the log breaks of code scanning's limits, as warnings for the
  // error stream (one a line), or empty; after end().
  std::string limit_warnings() const;

 private:
  void put(const std::string &s);

  Output &out_;
  bool any_result_ = false;
  std::string notifications_;
  uint64_t results_ = 0, runs_ = 0, bytes_ = 0;
  GzipMeter gzipped_;
};

}  // namespace scrutext::view

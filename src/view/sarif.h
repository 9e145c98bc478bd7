// The SARIF report: one log with one run of scrutext over every file. Each
// query is a result at its line and column (the run counts columns in
// Unicode code points: an 8-bit book's bytes are characters too), the
// first pass's findings and the duplicate-word notes are results of level
// note, and a file not checked is a tool notification. Each location is
// the file's URI, relative to the current folder where it can be.
#pragma once

#include <string>

#include "view/check.h"
#include "core/check.h"
#include "report/output.h"

namespace scrutext::view {

// The results of one file: objects joined by ",\n", or nothing.
std::string sarif_results(const Checked &c, const std::string &name, const std::string &cwd);

// The note, as a notification, of the marks of a book's review file that
// judge none of its queries; empty when all do.
std::string sarif_unmatched_note(const Checked &c, const std::string &name, const std::string &cwd);

// The notification of a file not checked.
std::string sarif_notification(const Checked &c, const std::string &name, const std::string &cwd);

// Writes the log in order: its head with the tool's rules and the folder
// that relative URIs are relative to, the current one (when known), the
// results of each file in turn, then the invocation with its notifications.
class SarifLog {
 public:
  explicit SarifLog(Output &out) : out_(out) {}
  void begin(const std::string &cwd);
  void add_results(const std::string &results);
  void add_notification(const std::string &notification);
  void end(int exit_status);

 private:
  Output &out_;
  bool any_result_ = false;
  std::string notifications_;
};

}  // namespace scrutext::view

// The checks, on a thread of their own, so that the thread that reads the
// client's messages never waits for one. A document has at most one check
// waiting: a newer version takes the place of the one that waits, and
// stops the one that runs, which is dropped unpublished.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/options.h"
#include "lsp/checkresult.h"
#include "lsp/diagnose.h"
#include "lsp/lines.h"
#include "lsp/settings.h"

namespace scrutext::lsp {

struct Job {
  std::string uri;
  int64_t version = 0;
  uint64_t generation = 0;  // of the settings
  std::shared_ptr<const std::string> text;
  std::shared_ptr<const LineIndex> lines;
  Settings settings;
  Encoding encoding = Encoding::utf16;
};

struct Checked {
  Job job;
  std::vector<Diagnostic> diagnostics;
};

class Checker {
 public:
  // A check ends early, its result of no use, once the token is stopped.
  using CheckFn = std::function<CheckResult(std::string_view text, const Settings &, const StopToken &)>;
  using DoneFn = std::function<void(Checked)>;

  Checker(CheckFn check, DoneFn done);
  ~Checker();
  Checker(const Checker &) = delete;
  Checker &operator=(const Checker &) = delete;

  void submit(Job job);
  // The document was closed: its waiting check goes, its running one stops.
  void forget(const std::string &uri);
  // Stops the check it is running and ends the thread.
  void stop();

 private:
  void loop();
  bool superseded(const Job &job);
  // The running check of the document stops (the lock held).
  void stop_running(const std::string &uri);

  CheckFn check_;
  DoneFn done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> order_;
  std::map<std::string, Job> waiting_;
  bool stopping_ = false;
  // The check that runs, and its token.
  std::string running_uri_;
  StopToken *running_ = nullptr;
  std::thread thread_;
};

}  // namespace scrutext::lsp

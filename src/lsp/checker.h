// The checks, on a thread of their own, so that the thread that reads the
// client's messages never waits for one. A document has at most one check
// waiting: a newer version takes the place of the one that waits, and a
// check that ends after a newer one was asked for is dropped unpublished.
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
  using CheckFn = std::function<CheckResult(std::string_view text, const Settings &)>;
  using DoneFn = std::function<void(Checked)>;

  Checker(CheckFn check, DoneFn done);
  ~Checker();
  Checker(const Checker &) = delete;
  Checker &operator=(const Checker &) = delete;

  void submit(Job job);
  // The document was closed: its waiting check goes.
  void forget(const std::string &uri);
  // Ends the thread after the check it is running.
  void stop();

 private:
  void loop();
  bool superseded(const Job &job);

  CheckFn check_;
  DoneFn done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> order_;
  std::map<std::string, Job> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace scrutext::lsp

#include "lsp/checker.h"

#include <algorithm>

namespace scrutext::lsp {

Checker::Checker(CheckFn check, DoneFn done)
    : check_(std::move(check)), done_(std::move(done)), thread_([this] { loop(); }) {}

Checker::~Checker() { stop(); }

void Checker::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    auto [it, fresh] = waiting_.insert_or_assign(job.uri, job);
    if (fresh) order_.push_back(job.uri);
  }
  wake_.notify_one();
}

void Checker::forget(const std::string &uri) {
  std::lock_guard lock(mutex_);
  if (waiting_.erase(uri) > 0) order_.erase(std::find(order_.begin(), order_.end(), uri));
}

void Checker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

bool Checker::superseded(const Job &job) {
  std::lock_guard lock(mutex_);
  return waiting_.count(job.uri) > 0;
}

void Checker::loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
      if (stopping_) return;
      job = std::move(waiting_[order_.front()]);
      waiting_.erase(order_.front());
      order_.pop_front();
    }
    CheckResult result = check_(*job.text, job.settings);
    if (superseded(job)) continue;  // a newer version waits: no use placing these
    Checked done{job, diagnose(result, *job.text, *job.lines, job.encoding, job.uri)};
    if (superseded(job)) continue;
    done_(std::move(done));
  }
}

}  // namespace scrutext::lsp

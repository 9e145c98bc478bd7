/*
 * Runs checks on one worker thread, keeping at most one waiting job for each uri. Callers change
 * the queue under mutex_ and ask a running check to stop through its token; the worker takes the
 * jobs in order, checks them without the lock and passes on results that have not been overtaken.
 */
#include "lsp/checker.h"

#include <algorithm>

namespace scrutext::lsp {

// The thread may enter loop() at once, so the members that loop() uses must be declared before
// thread_.
Checker::Checker(CheckFn check, DoneFn done)
    : check_(std::move(check)), done_(std::move(done)), thread_([this] { loop(); }) {}

Checker::~Checker() { stop(); }

void Checker::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    stop_running(job.uri);
    // A newer job replaces the waiting one but keeps its turn: after A, B, A the order is still A,
    // B. Each uri in waiting_ stands once in order_, which forget relies on.
    auto [it, fresh] = waiting_.insert_or_assign(job.uri, job);
    if (fresh) order_.push_back(job.uri);
  }
  wake_.notify_one();
}

void Checker::forget(const std::string &uri) {
  std::lock_guard lock(mutex_);
  stop_running(uri);
  if (waiting_.erase(uri) > 0) order_.erase(std::find(order_.begin(), order_.end(), uri));
}

// The caller must hold mutex_, which keeps the token that running_ points to alive during the
// call.
void Checker::stop_running(const std::string &uri) {
  if (running_ != nullptr && running_uri_ == uri) running_->request_stop();
}

// Jobs still waiting are dropped. Must not be called from the worker thread, which cannot join
// itself.
void Checker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (running_ != nullptr) running_->request_stop();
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
    StopToken token;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
      if (stopping_) return;
      job = std::move(waiting_[order_.front()]);
      waiting_.erase(order_.front());
      order_.pop_front();
      running_uri_ = job.uri;
      running_ = &token;
    }
    CheckResult result = check_(*job.text, job.settings, token);
    {
      std::lock_guard lock(mutex_);
      // Cleared under the lock before token goes out of scope at the end of this round.
      running_ = nullptr;
    }
    // Stopped, or a newer version waits: no use placing these.
    if (token.stop_requested() || superseded(job)) continue;
    Checked done{job, diagnose(result, *job.text, *job.lines, job.encoding, job.uri)};
    // Asked again, because a newer job may have come in while diagnose ran without the lock.
    if (superseded(job)) continue;
    done_(std::move(done));
  }
}

}  // namespace scrutext::lsp

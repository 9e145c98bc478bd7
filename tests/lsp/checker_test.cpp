/*
 * Runs a Checker against checks that the tests hold open, so that submit and forget happen at
 * known moments. The check callback runs apart from the test thread and the report callback notes
 * finished versions; both share a mutex and a condition variable with the test. A test submits a
 * job, waits until it has started, changes the queue, lets the check end and compares which
 * versions were reported and in what order.
 */
#include "lsp/checker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace scrutext::lsp {
namespace {

using namespace std::chrono_literals;

// A check that waits until it is let go, so that changes can arrive while it runs.
struct Gate {
  std::mutex m;
  // Starts, the opening and reports share this variable, so wakers use notify_all and waiters test
  // their own condition again.
  std::condition_variable cv;
  int started = 0;
  bool open = false;
  std::vector<int64_t> done;

  // The start is counted before blocking, and the wait releases m so that the test can go on. The
  // stop token is not passed in, so a superseded check still stays here until let_go. The gate is
  // not closed again: later checks pass straight through.
  CheckResult check(std::string_view) {
    std::unique_lock lock(m);
    ++started;
    cv.notify_all();
    cv.wait(lock, [this] { return open; });
    return {};
  }
  void wait_started(int n) {
    std::unique_lock lock(m);
    // A failed ASSERT leaves only this helper; the 10 s limit turns a hang into a failure.
    ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return started >= n; }));
  }
  void let_go() {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  }
  void wait_done(size_t n) {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return done.size() >= n; }));
  }
};

Job job(const char *uri, int64_t version) {
  auto text = std::make_shared<const std::string>("text");
  return {uri, version, 0, text, std::make_shared<const LineIndex>(*text), {}, Encoding::utf16};
}

TEST(Checker, ANewerVersionSupersedesTheRunningAndTheWaitingCheck) {
  // Declared before the checker, whose callbacks refer to it, and so destroyed after it.
  Gate gate;
  {
    Checker checker([&](std::string_view t, const Settings &, const StopToken &) { return gate.check(t); },
                    [&](Checked c) {
                      std::lock_guard lock(gate.m);
                      gate.done.push_back(c.job.version);
                      gate.cv.notify_all();
                    });
    checker.submit(job("a", 1));
    // Without this wait, version 2 could replace version 1 while it was still queued, and only two
    // checks would start.
    gate.wait_started(1);
    checker.submit(job("a", 2));
    checker.submit(job("b", 1));
    checker.submit(job("a", 3));
    gate.let_go();
    gate.wait_done(2);
    checker.stop();
  }
  // Version 1 ended while 3 waited, and 3 took the place of 2.
  EXPECT_EQ(gate.started, 3);
  // The 1 is b's. The first check of a ran but was not reported, being out of date; version 3
  // comes before b because it kept the queue place of version 2.
  EXPECT_EQ(gate.done, (std::vector<int64_t>{3, 1}));
}

TEST(Checker, AClosedDocumentsWaitingCheckGoes) {
  Gate gate;
  Checker checker([&](std::string_view t, const Settings &, const StopToken &) { return gate.check(t); },
                  [&](Checked c) {
                    std::lock_guard lock(gate.m);
                    gate.done.push_back(c.job.version);
                    gate.cv.notify_all();
                  });
  checker.submit(job("a", 1));
  gate.wait_started(1);
  checker.submit(job("b", 7));
  checker.forget("b");
  checker.submit(job("c", 9));
  gate.let_go();
  gate.wait_done(2);
  checker.stop();
  // 7 was dropped while it waited. a's version 1 is reported, since only other documents changed
  // while it ran.
  EXPECT_EQ(gate.done, (std::vector<int64_t>{1, 9}));
}

// A check that runs until it is told to stop: a newer version of its
// document, or its closing, stops it; another document's change does not.
TEST(Checker, ANewerVersionOrTheClosingStopsTheRunningCheck) {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> stopped;
  std::vector<int64_t> done;
  int started = 0;
  auto endless = [&](std::string_view t, const Settings &, const StopToken &stop) {
    {
      std::lock_guard lock(m);
      ++started;
      cv.notify_all();
    }
    // Returns after being counted, so the start counts below include it.
    if (t == "short") return CheckResult{};
    while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
    std::lock_guard lock(m);
    stopped.emplace_back(t);
    cv.notify_all();
    return CheckResult{};
  };
  auto wait_for = [&](auto ready) {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 10s, ready));
  };
  Checker checker(endless, [&](Checked c) {
    std::lock_guard lock(m);
    done.push_back(c.job.version);
    cv.notify_all();
  });
  auto long_job = job("a", 1);
  long_job.text = std::make_shared<const std::string>("long a");
  checker.submit(long_job);
  wait_for([&] { return started == 1; });
  auto newer = job("a", 2);
  newer.text = std::make_shared<const std::string>("short");
  checker.submit(newer);
  wait_for([&] { return done.size() == 1; });
  EXPECT_EQ(stopped, std::vector<std::string>{"long a"});
  EXPECT_EQ(done, std::vector<int64_t>{2});

  auto closing = job("b", 1);
  closing.text = std::make_shared<const std::string>("long b");
  checker.submit(closing);
  // The third start is "long b", after "long a" and "short".
  wait_for([&] { return started == 3; });
  checker.forget("b");
  // Waits on stopped, not on done, because a closed document's check ends without a report.
  wait_for([&] { return stopped.size() == 2; });
  checker.stop();
  EXPECT_EQ(stopped, (std::vector<std::string>{"long a", "long b"}));
  EXPECT_EQ(done, std::vector<int64_t>{2});
}

}  // namespace
}  // namespace scrutext::lsp

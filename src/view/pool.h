// Work on many files at once, delivered in order: job(k) runs on one of
// several threads, deliver(k, result) on the calling thread in the order of
// k, whatever the order in which the jobs end. A job starts only while
// fewer than `window` results wait, so memory stays bounded by the threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace scrutext::view {

template <class Result, class Job, class Deliver>
void run_in_order(size_t count, unsigned threads, Job job, Deliver deliver) {
  if (threads <= 1 || count <= 1) {
    for (size_t k = 0; k < count; k++) {
      Result r = job(k);
      deliver(k, r);
    }
    return;
  }
  const size_t window = 2 * static_cast<size_t>(threads);
  std::vector<std::optional<Result>> done(count);
  std::mutex m;
  std::condition_variable ready, room;
  size_t next = 0, delivered = 0;

  auto work = [&] {
    std::unique_lock lock(m);
    for (;;) {
      room.wait(lock, [&] { return next >= count || next < delivered + window; });
      if (next >= count) return;
      size_t k = next++;
      lock.unlock();
      Result r = job(k);
      lock.lock();
      done[k].emplace(std::move(r));
      ready.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++) pool.emplace_back(work);
  for (size_t k = 0; k < count; k++) {
    std::unique_lock lock(m);
    ready.wait(lock, [&] { return done[k].has_value(); });
    Result r = std::move(*done[k]);
    done[k].reset();
    delivered = k + 1;
    room.notify_all();
    lock.unlock();
    deliver(k, r);
  }
  for (std::thread &t : pool) t.join();
}

}  // namespace scrutext::view

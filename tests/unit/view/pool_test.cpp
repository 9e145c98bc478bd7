/*
 * Runs numbered jobs through run_in_order with different thread counts and checks that results
 * arrive in index order, while the jobs running at once and those begun ahead of delivery stay
 * bounded. A run of zero jobs must call neither callback.
 */
#include "view/pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace scrutext::view {
namespace {

// The first jobs take longest, so that the later ones end first.
TEST(Pool, DeliversInOrderWhateverTheOrderOfEnding) {
  for (unsigned threads : {1u, 2u, 8u}) {
    std::vector<size_t> seen;
    std::atomic<int> running{0}, most{0};
    std::atomic<size_t> started{0}, delivered{0}, most_ahead{0};
    auto job = [&](size_t k) {
      int now = ++running;
      // A failed exchange reloads m, so the loop ends once the stored peak is at least now,
      // whichever thread stored it.
      for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {}
      // Jobs begun but not yet delivered, this one included.
      size_t ahead = ++started - delivered;
      for (size_t a = most_ahead; ahead > a && !most_ahead.compare_exchange_weak(a, ahead);) {}
      std::this_thread::sleep_for(std::chrono::milliseconds(k < 8 ? 8 - k : 0));
      --running;
      return k * 10;
    };
    run_in_order<size_t>(40, threads, job, [&](size_t k, size_t &r) {
      EXPECT_EQ(r, k * 10);
      seen.push_back(k);
      ++delivered;
    });
    ASSERT_EQ(seen.size(), 40u);
    for (size_t k = 0; k < seen.size(); k++) EXPECT_EQ(seen[k], k);
    EXPECT_LE(most.load(), static_cast<int>(threads));
    EXPECT_LE(most_ahead.load(), 2 * threads + 1);  // the window, and the one being delivered
  }
}

TEST(Pool, NoFilesNoWork) {
  int calls = 0;
  run_in_order<int>(0, 4, [&](size_t) { return ++calls; }, [&](size_t, int &) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace scrutext::view

// Helpers that read the file ahead of the checking pass, each on a thread
// of its own, and walk the words of its lines: in a book nearly every line
// holds only words that draw no query, and the checking pass then need not
// walk them. The checking pass walks the others itself, and the report is
// the same with helpers or without.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "input/infile.h"

namespace scrutext {

class Lookahead {
 public:
  static constexpr int kMaxHelpers = 4;

  // What the helpers are to read: the file the checking pass reads (they
  // share it), whether it is UTF-8, the values of flags T and X, and the
  // lines that are checked (from firstline on, and to footerline when it
  // is not 0).
  struct Task {
    const InFile *file;
    bool utf8;
    int t, x;
    int64_t firstline, footerline;
  };

  Lookahead();
  ~Lookahead();
  Lookahead(const Lookahead &) = delete;
  Lookahead &operator=(const Lookahead &) = delete;

  // Starts up to helpers threads (at most kMaxHelpers); false when none
  // could be started, and then hint() finds nothing.
  bool start(const Task &task, int helpers);

  // What the helpers found in the words of line n (counted from 1), whose
  // text is len long, as word_hint gives it: 0 when they found nothing or
  // read another line there. The lines are asked for in their order.
  uint8_t hint(int64_t n, int len) {
    const int64_t b = (n - 1) / kBlockLines;
    const int i = static_cast<int>((n - 1) % kBlockLines);
    if (b != block_) enter(b);
    if (slot_ == nullptr || i >= slot_->count || slot_->len[i] != len) return 0;
    return slot_->hint[i];
  }

  // Stops the helpers and waits for them.
  void stop();

 private:
  // The lines go to the helpers in blocks; a block's hints are written
  // into a slot that the checking pass reads once they are there. A helper
  // takes the next block that no other helper took and that the checking
  // pass will not reach for a while (kLead blocks); the checking pass never
  // waits for a block that no helper took, but walks its lines itself. So
  // the work shares itself out: helpers that cannot keep up leave blocks
  // to the checking pass, and none is walked twice.
  static constexpr int kBlockLines = 1024;
  static constexpr size_t kSlots = 16;
  static constexpr int64_t kLead = 2;
  struct Slot {
    std::atomic<int64_t> ready{-1};  // the block whose hints are here, once written
    int64_t taken = -1;              // the block a helper took (guarded by mutex_)
    int taker = 0;                   // and that helper (guarded by mutex_)
    int count = 0;                   // lines of the block (fewer at the end of the file)
    int32_t len[kBlockLines] = {};
    uint8_t hint[kBlockLines] = {};
  };
  struct Helper;

  void enter(int64_t b);
  void run(int k);
  enum Take { TAKEN, LEFT, STOPPED };
  Take take(int64_t b, int k);
  void publish(Slot &s, int64_t b, int count);

  Task task_{};
  int helpers_ = 0;
  std::unique_ptr<Slot[]> slots_;
  std::unique_ptr<Helper> state_[kMaxHelpers];
  std::thread threads_[kMaxHelpers];

  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t reading_ = 0;             // the block the checking pass reads (guarded by mutex_)
  bool stopping_ = false;           // guarded by mutex_
  bool finished_[kMaxHelpers] = {}; // a helper read its last line (guarded by mutex_)

  int64_t block_ = -1;              // the checking pass's block, and its slot
  const Slot *slot_ = nullptr;
};

}  // namespace scrutext

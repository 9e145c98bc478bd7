#include "driver/lookahead.h"

#include <system_error>

#include "checks/quietwords.h"
#include "checks/wordquery.h"
#include "core/scrutext.h"
#include "input/linebits.h"
#include "input/linereader.h"
#include "input/utf8line.h"

namespace scrutext {

// What one helper reads with: its own place in the file, line buffer and
// memory of quiet words.
struct Lookahead::Helper {
  InFile file;
  char line[kLineBuf + kLineReadAhead] = {};
  LineBits bits;
  LineEnds ends;
  Utf8Line u;
  QuietWords quiet;

  bool read(bool utf8, int *text) {
    static_assert(sizeof line >= kLineMax + Utf8Line::kWritePast + 1);
    int stored = 0;
    if (utf8) return flgets_utf8(line, kLineMax, file, u, ends, &stored, text) != nullptr;
    return flgets(line, kLineMax, file, ends, &stored, text) != nullptr;
  }
};

Lookahead::Lookahead() = default;
Lookahead::~Lookahead() { stop(); }

bool Lookahead::start(const Task &task, int helpers) {
  stop();
  task_ = task;
  if (helpers > kMaxHelpers) helpers = kMaxHelpers;
  if (!kThreads || helpers <= 0) return false;
  if (!slots_) slots_ = std::make_unique<Slot[]>(kSlots);
  for (size_t s = 0; s < kSlots; s++) {
    slots_[s].ready.store(-1, std::memory_order_relaxed);
    slots_[s].taken = -1;
  }
  reading_ = 0;
  stopping_ = false;
  block_ = -1;
  slot_ = nullptr;
  helpers_ = helpers;
  for (int k = 0; k < helpers_; k++) {
    finished_[k] = false;
    if (!state_[k]) state_[k] = std::make_unique<Helper>();
    if (!state_[k]->file.share(*task.file)) {
      helpers_ = k;
      break;
    }
  }
  for (int k = 0; k < helpers_; k++) {
    try {
      threads_[k] = std::thread(&Lookahead::run, this, k);
    } catch (const std::system_error &) {
      // Fewer helpers, then: the blocks of those that did not start
      // are found missing, and the checking pass walks their lines.
      std::lock_guard<std::mutex> lock(mutex_);
      for (int j = k; j < helpers_; j++) finished_[j] = true;
      break;
    }
  }
  return helpers_ > 0 && threads_[0].joinable();
}

void Lookahead::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (int k = 0; k < helpers_; k++)
    if (threads_[k].joinable()) threads_[k].join();
  helpers_ = 0;
  block_ = -1;
  slot_ = nullptr;
}

// The checking pass moves on to block b: the slots of the blocks before it
// may be written again. It waits for b's hints only when a helper took b,
// and then not once that helper has read its last line without them (the
// file ended, or could not be read).
void Lookahead::enter(int64_t b) {
  Slot &s = slots_[static_cast<size_t>(b) % kSlots];
  {
    std::unique_lock<std::mutex> lock(mutex_);
    reading_ = b;
    changed_.notify_all();
    if (s.taken == b)
      changed_.wait(lock, [&] { return s.ready.load(std::memory_order_acquire) == b || finished_[s.taker]; });
  }
  block_ = b;
  slot_ = s.ready.load(std::memory_order_acquire) == b ? &s : nullptr;
}

// Helper k, at the start of block b, takes it if no other helper did and
// the checking pass is at least kLead blocks before it; it waits for b's
// slot while the checking pass is still on the block that used it last.
Lookahead::Take Lookahead::take(int64_t b, int k) {
  Slot &s = slots_[static_cast<size_t>(b) % kSlots];
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || b < reading_ + static_cast<int64_t>(kSlots); });
  if (stopping_) return STOPPED;
  if (s.taken >= b || b < reading_ + kLead) return LEFT;
  s.taken = b;
  s.taker = k;
  return TAKEN;
}

void Lookahead::publish(Slot &s, int64_t b, int count) {
  s.count = count;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    s.ready.store(b, std::memory_order_release);
  }
  changed_.notify_all();
}

// Helper k reads every line and walks those of the blocks it takes.
void Lookahead::run(int k) {
  Helper &h = *state_[k];
  const bool utf8 = task_.utf8;
  if (utf8) skip_byte_order_mark(h.file);
  int64_t n = 0;         // lines read
  int64_t open = -1;     // the block of this helper being written, if any
  Slot *slot = nullptr;  // its slot
  int text = 0;
  while (h.read(utf8, &text)) {
    const int64_t b = n / kBlockLines;
    const int i = static_cast<int>(n % kBlockLines);
    n++;
    if (i == 0) {
      const Take t = take(b, k);
      if (t == STOPPED) break;
      open = t == TAKEN ? b : -1;
      slot = &slots_[static_cast<size_t>(b) % kSlots];
    }
    if (open != b) continue;
    uint8_t hint = 0;
    const bool checked = n >= task_.firstline && (task_.footerline == 0 || n <= task_.footerline);
    if (checked && text > 0) {
      h.bits.classify(h.line, text);
      hint = word_hint(h.bits, h.line, text, h.quiet, task_.t, task_.x);
    }
    slot->len[i] = text;
    slot->hint[i] = hint;
    if (i == kBlockLines - 1) {
      publish(*slot, b, kBlockLines);
      open = -1;
    }
  }
  // The block that the file ends in is shorter.
  if (open >= 0 && !h.file.error()) publish(*slot, open, static_cast<int>(n - open * kBlockLines));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_[k] = true;
  }
  changed_.notify_all();
  h.file.close();
}

}  // namespace scrutext

// The findings that the first pass writes as it meets them (a duplicate
// header or footer), written at once or held back until the pass knows
// how the file is to be read.
#pragma once

#include "core/output.h"

namespace scrutext {

class SurveyNotes {
 public:
  // With live set the notes are written there at once; without, held.
  explicit SurveyNotes(Output *live) : live_(live) {}

  void add(const char *note) {
    if (live_ != nullptr)
      live_->puts(note);
    else if (n_ < kHeld)
      held_[n_++] = note;
    else
      overflowed_ = true;
  }
  // More notes came than can be held: they must be found again.
  bool overflowed() const { return overflowed_; }
  void write(Output &out) const {
    for (int k = 0; k < n_; k++) out.puts(held_[k]);
  }

 private:
  static constexpr int kHeld = 1024;
  Output *live_;
  const char *held_[kHeld] = {};
  int n_ = 0;
  bool overflowed_ = false;
};

}  // namespace scrutext

// The findings that the first pass reports as it meets them (a duplicate
// header or footer), reported at once or held back until the pass knows
// how the file is to be read.
#pragma once

#include "core/report.h"

namespace scrutext {

class SurveyNotes {
 public:
  // With live set the notes are reported in that run at once; without, held.
  explicit SurveyNotes(Run *live) : live_(live) {}

  void add(int note) {
    if (live_ != nullptr)
      report_note(*live_, note);
    else if (n_ < kHeld)
      held_[n_++] = note;
    else
      overflowed_ = true;
  }
  // More notes came than can be held: they must be found again.
  bool overflowed() const { return overflowed_; }
  void report_held(Run &r) const {
    for (int k = 0; k < n_; k++) report_note(r, held_[k]);
  }

 private:
  static constexpr int kHeld = 1024;
  Run *live_;
  int held_[kHeld] = {};
  int n_ = 0;
  bool overflowed_ = false;
};

}  // namespace scrutext

// What the first pass meets that depends on the lines before it: the
// markers of the header and footer, which take effect in the order of the
// lines, and the shapes of the first two lines, which the count of short
// lines judges with the two lines before them. Reading a whole file, the
// markers are applied at once; reading one part of a file, the markers
// and the first two lines are logged, to be applied once the parts before
// it are known.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/messages.h"
#include "core/scrutext.h"
#include "survey/surveynotes.h"

namespace scrutext {

class PassLog {
 public:
  // What a line holds of the markers.
  enum Marker : unsigned { SMALL_PRINT = 1, START = 2, FOOTER = 4 };

  // Applies the markers at once, writing their notes to notes.
  explicit PassLog(SurveyNotes *notes) : notes_(notes) {}
  // Logs them.
  PassLog() = default;

  bool logging() const { return notes_ == nullptr; }

  // Line number line (counted in the lines read) holds the markers kinds.
  // False when the log is full.
  void take(SurveyStats &st, int64_t line, unsigned kinds) {
    if (!logging()) {
      apply(st, line, kinds, *notes_);
    } else if (n_ < kMax) {
      log_[n_++] = {line, kinds};
    } else {
      overflowed_ = true;
    }
  }

  // The characters and first byte of the line just read, the count'th.
  void shape(int64_t count, size_t chars, char start) {
    if (count <= 2) first_[count - 1] = {chars, start};
  }

  // The markers of one line, as a pass over the whole file applies them:
  // a footer counts only after a header's marker.
  static void apply(SurveyStats &st, int64_t line, unsigned kinds, SurveyNotes &notes) {
    if ((kinds & SMALL_PRINT) != 0) {
      if (st.spline != 0) notes.add(NOTE_DUPLICATE_HEADER);
      st.spline = line + 1;
    }
    if ((kinds & START) != 0) {
      if (st.nspline != 0) notes.add(NOTE_DUPLICATE_HEADER);
      st.nspline = line + 1;
    }
    if ((kinds & FOOTER) != 0 && (st.spline != 0 || st.nspline != 0)) {
      if (st.footerline == 0)
        st.footerline = line;
      else if (st.nspline == 0)
        notes.add(NOTE_DUPLICATE_FOOTER);
    }
    if (st.spline != 0) st.firstline = st.spline;
    if (st.nspline != 0) st.firstline = st.nspline;
  }

  // Applies the log of a part whose first line follows offset lines.
  void replay(SurveyStats &st, int64_t offset, SurveyNotes &notes) const {
    for (int k = 0; k < n_; k++) apply(st, offset + log_[k].line, log_[k].kinds, notes);
  }

  struct Shape {
    size_t chars = 0;
    char start = '\0';
  };
  const Shape &first(int k) const { return first_[k]; }
  bool overflowed() const { return overflowed_; }

 private:
  struct Entry {
    int64_t line;
    unsigned kinds;
  };
  static constexpr int kMax = 256;  // a part with more markers is read again whole

  SurveyNotes *notes_ = nullptr;
  Entry log_[kMax] = {};
  int n_ = 0;
  bool overflowed_ = false;
  Shape first_[2];
};

}  // namespace scrutext

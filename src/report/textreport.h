// The text report of scrutext, written as a listener of one check: the
// file heading, the first pass's warnings, the header fields, each query
// with its echo, the duplicate-word notes and, in overview mode, the table
// of counts. The one place that knows how the report lays out what the
// check tells: its arrows, indents, padded labels and line ends.
#pragma once

#include <string>

#include "core/events.h"
#include "core/options.h"
#include "report/output.h"

namespace scrutext {

class TextReport : public Listener {
 public:
  // out: the report; err: the error stream; options: what shapes the
  // report (echo, overview, header fields, the open error on out).
  TextReport(Output &out, Output &err, const Options &options);

  void begin(std::string_view name) override;
  void note(const NoteEvent &e) override;
  void surveyed() override;
  void header_field(const HeaderFieldEvent &e) override;
  void query(const QueryEvent &e) override;
  bool wants_queries() const override { return !overview_; }
  void duplicate(const DuplicateEvent &e) override;
  void summary(const SummaryEvent &e) override;

 private:
  Output &out_;
  Output &err_;
  bool echo_, overview_, errors_on_out_, header_fields_;
};

// A note as the report writes it, its line ends included.
std::string note_lines(const NoteEvent &e);

// What scrutext writes on its error stream when it starts, and when the
// report could not be written.
extern const char kAnnouncement[];
extern const char kCannotWrite[];

}  // namespace scrutext

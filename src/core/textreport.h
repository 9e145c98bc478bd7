// The text report of scrutext, written as a listener of one check: the
// file heading, the first pass's warnings, the header fields, each query
// with its echo, the duplicate-word notes and, in overview mode, the table
// of counts.
#pragma once

#include "core/events.h"
#include "core/options.h"
#include "core/output.h"

namespace scrutext {

class TextReport : public Listener {
 public:
  // out: the report; err: the error stream; options: the switches that
  // shape the report (E echo, O overview, Y the open error on out).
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

}  // namespace scrutext

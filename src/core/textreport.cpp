/*
 * Writes each event to the output as it arrives, so the report's order is the order of the calls.
 * Nothing is kept between calls; the flags copied in the constructor decide what is left out. With
 * overview on, duplicate notes are dropped and summary prints its table; with it off, the reverse.
 */
#include "core/textreport.h"

#include <string>

#include "core/messages.h"

namespace scrutext {

namespace {

// A count right-aligned in five places, as "%5ld" writes it.
void put_count(Output &out, int64_t n) { out.printf("%5lld\n", static_cast<long long>(n)); }

void put(Output &out, std::string_view s) { out.write(s.data(), s.size()); }

}  // namespace

TextReport::TextReport(Output &out, Output &err, const Options &options)
    : out_(out),
      err_(err),
      echo_(options.echo),
      overview_(options.overview),
      errors_on_out_(options.open_error_on_out),
      header_fields_(options.header_fields) {}

void TextReport::begin(std::string_view name) {
  // The copy supplies the closing NUL that printf needs and a string_view does not promise.
  out_.printf(kFileHeading, std::string(name).c_str());
}

void TextReport::note(const NoteEvent &e) {
  // That a file cannot be opened or read is an error of the run, not a
  // finding of the report.
  const bool error = e.note == NOTE_CANNOT_OPEN || e.note == NOTE_CANNOT_READ;
  put(error && !errors_on_out_ ? err_ : out_, e.text);
}

void TextReport::surveyed() { out_.putc('\n'); }

void TextReport::header_field(const HeaderFieldEvent &e) {
  if (!header_fields_) return;
  out_.printf(e.edition ? kHeaderFieldEdition : kHeaderField, std::string(e.text).c_str());
}

void TextReport::query(const QueryEvent &e) {
  if (echo_) {
    out_.putc('\n');
    put(out_, e.echo);
    out_.putc('\n');
  }
  // The lengths are counted by hand and must follow the literals: four spaces, the word and a
  // space make 9.
  out_.write("    Line ", 9);
  out_.putnum(e.line);
  // A message whose form is neither column nor position shows the line number alone.
  const Form form = kMessages[e.msg].form;
  if (form == Form::column) {
    out_.write(" column ", 8);
    out_.putnum(e.column);
  } else if (form == Form::position) {
    out_.write(" position ", 10);
    out_.putnum(e.column);
  }
  out_.write(" - ", 3);
  put(out_, e.text);
  out_.putc('\n');
}

void TextReport::duplicate(const DuplicateEvent &e) {
  if (!overview_) put(out_, e.text);
}

void TextReport::summary(const SummaryEvent &e) {
  if (!overview_) return;
  put(out_, e.checked);
  out_.puts(kSummaryHeading);
  int64_t total = 0;
  for (int k = 0; k < kCounterCount; k++) {
    total += e.counters[k];
    // Zero counts get no row: counters 3, 0 and 2 give two rows and a total of 5.
    if (e.counters[k] == 0) continue;
    out_.puts(kSummaryLabels[k]);
    put_count(out_, e.counters[k]);
  }
  out_.putc('\n');
  out_.puts(kSummaryTotal);
  put_count(out_, total);
}

}  // namespace scrutext

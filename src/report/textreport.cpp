#include "report/textreport.h"

#include <cinttypes>
#include <string>

#include "core/messages.h"
#include "core/messagetext.h"

namespace scrutext {

const char kAnnouncement[] = "scrutext: Check and report on an e-text\n";
const char kCannotWrite[] = "scrutext: cannot write the report\n";

namespace {

const char kFileHeading[] = "\n\nFile: %s\n\n";
const char kIndent[] = "    ";
const char kSummaryHeading[] = "    --------------- Queries found --------------\n";
constexpr int kLabelWidth = 40;  // a label and its colon, padded

// How a note stands in the report: what comes before its first line,
// after it where another follows, and between the others; a line end
// follows the last.
struct NoteLayout {
  const char *lead;
  const char *after_first;
  const char *between;
};

constexpr NoteLayout kArrow = {"   --> ", "\n       ", "\n       "};

NoteLayout layout_of(int note) {
  switch (note) {
    case NOTE_NO_TEXT_START: return {kArrow.lead, " \n       ", kArrow.between};
    case NOTE_HEADER_AND_FOOTER:
    case NOTE_HEADER_NO_FOOTER: return {kIndent, "\n", "\n"};
    case NOTE_VERBOSE_ON: return {"   ", "\n", "\n"};
    case NOTE_DUPLICATE_WORD: return {"\n", "\n", "\n"};
    case NOTE_CANNOT_OPEN:
    case NOTE_CANNOT_READ: return {"", "\n", "\n"};
    default: return kArrow;
  }
}

// A message laid out as the note's lines.
std::string laid_out(int note, const std::string &message) {
  const NoteLayout l = layout_of(note);
  std::string s = l.lead;
  bool first = true;
  for (char c : message) {
    if (c != '\n') {
      s += c;
      continue;
    }
    s += first ? l.after_first : l.between;
    first = false;
  }
  s += '\n';
  return s;
}

void put(Output &out, std::string_view s) { out.write(s.data(), s.size()); }

// A count right-aligned in five places, as "%5ld" writes it.
void put_count(Output &out, int64_t n) { out.printf("%5lld\n", static_cast<long long>(n)); }

// A row's label, padded to the column of the counts.
void put_label(Output &out, const char *label, const char *colon) {
  out.printf("%s%-*s", kIndent, kLabelWidth, (std::string(label) + colon).c_str());
}

}  // namespace

std::string note_lines(const NoteEvent &e) { return laid_out(e.note, note_message(e)); }

TextReport::TextReport(Output &out, Output &err, const Options &options)
    : out_(out),
      err_(err),
      echo_(options.echo),
      overview_(options.overview),
      errors_on_out_(options.open_error_on_out),
      header_fields_(options.header_fields) {}

void TextReport::begin(std::string_view name) { out_.printf(kFileHeading, std::string(name).c_str()); }

void TextReport::note(const NoteEvent &e) {
  // That a file cannot be opened or read is an error of the run, not a
  // finding of the report.
  const bool error = e.note == NOTE_CANNOT_OPEN || e.note == NOTE_CANNOT_READ;
  put(error && !errors_on_out_ ? err_ : out_, note_lines(e));
}

void TextReport::surveyed() { out_.putc('\n'); }

void TextReport::header_field(const HeaderFieldEvent &e) {
  if (!header_fields_) return;
  out_.puts(kIndent);
  put(out_, e.text);
  out_.puts(e.edition ? "\n\n" : "\n");
}

void TextReport::query(const QueryEvent &e) {
  if (echo_) {
    out_.putc('\n');
    put(out_, e.echo);
    out_.putc('\n');
  }
  out_.write("    Line ", 9);
  out_.putnum(e.line);
  const Form form = kMessages[e.msg].form;
  if (form == Form::column) {
    out_.write(" column ", 8);
    out_.putnum(e.column);
  } else if (form == Form::position) {
    out_.write(" position ", 10);
    out_.putnum(e.column);
  }
  out_.write(" - ", 3);
  char text[16384];  // a message and the longest word it may name
  out_.write(text, query_message(e, text, sizeof text));
  out_.putc('\n');
}

void TextReport::duplicate(const DuplicateEvent &e) {
  if (!overview_) put(out_, laid_out(NOTE_DUPLICATE_WORD, duplicate_message(e)));
}

void TextReport::summary(const SummaryEvent &e) {
  if (!overview_) return;
  out_.puts(kIndent);
  put(out_, checked_message(e));
  out_.puts("\n\n");
  out_.puts(kSummaryHeading);
  int64_t total = 0;
  for (int k = 0; k < kCounterCount; k++) {
    total += e.counters[k];
    if (e.counters[k] == 0) continue;
    put_label(out_, kKinds[k].label, ":");
    put_count(out_, e.counters[k]);
  }
  out_.putc('\n');
  put_label(out_, kTotalLabel, "");
  put_count(out_, total);
}

}  // namespace scrutext

// The one path by which every query, finding and note is reported: each
// becomes an event for the run's listener.
#pragma once

#include <cstdint>

#include "core/messages.h"
#include "core/scrutext.h"

namespace scrutext {

// One query: which message, the text it concerns, its line and its arguments.
struct Query {
  int msg;
  const char *echo;
  int64_t line;
  int64_t column = -1;          // column or position, for the messages that print one
  int64_t num = 0;              // the value of a %d in the message text
  const char *word = nullptr;   // the value of a %s in the message text
  bool remembered = false;      // a queried word whose later repeats are not reported
  int64_t word_at = -1;         // where word stands in aline, when it was taken from there
  // What the query names, when it is neither word nor the mark at the
  // column: places [at, at + extent) of aline, or the bytes named.
  int64_t at = -1;
  int64_t extent = 0;
  const char *named = nullptr;
};

// The query's counter rises; where the listener wants queries, it is
// handed over as an event.
void report(Run &r, const Query &q);

// A finding of the first pass, a refusal or an error of reading, with the
// number or the name it gives.
void report_note(Run &r, int note, int64_t count = -1, const char *arg = nullptr);

// The note on a queried word that came again count times.
void report_duplicate(Run &r, const char *word, int64_t count);

// The common form: a message about the whole line, echoing it.
void report_line(Run &r, int msg);

// The same, naming the extent places of aline from place at: the mark
// that the message is about.
void report_mark(Run &r, int msg, int64_t at, int64_t extent = 1);

// In a UTF-8 file: copies the file's own bytes of the characters whose
// renderings stand at places [from, from + len) of aline into dst (cap
// bytes), whole characters only, and terminates them. Returns their length.
size_t raw_span(const Run &r, int64_t from, int64_t len, char *dst, size_t cap);

// The same for text, a form of the rendering at place from (a word lowered
// by a check, say): its ASCII characters as text has them, the others as
// the file's own bytes.
size_t own_form(const Run &r, int64_t from, const char *text, char *dst, size_t cap);

// Whether the reader left a carriage return out of the current line
// before its end: most lines end in CR LF, or in LF alone.
inline bool holds_cr(const LineEnds &ends) {
  return ends.n > 1 || (ends.n == 1 && ends.events[0].kind != LineEnds::NO_CR);
}

// The carriage returns that the reader left out of the current line at
// places up to last, where its line ends recorded them.
int64_t crs_up_to(const LineEnds &ends, int64_t last);

// Records where the line just read stands in the source: it began at byte
// begin and holds raw bytes of its own (carriage returns left out).
inline void line_placed(Run &r, int64_t begin, int raw) {
  r.prev_begin = r.line_begin;
  r.prev_end = r.line_end;
  r.line_begin = begin;
  r.line_end = begin + raw;
  if (holds_cr(r.ends)) r.line_end += crs_up_to(r.ends, (r.utf8 ? r.u->rendered() : raw) - 1);
}

}  // namespace scrutext

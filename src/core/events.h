// What a check of one text tells its listener, as data: every query,
// every finding of the first pass, the header fields, the duplicate-word
// notes and the summary counts, in the order of the text report: ids and
// values, never the report's words (core/messagetext.h words a message;
// the text report, src/report/, lays them out). The text report is one
// listener among others.
#pragma once

#include <cstdint>
#include <string_view>

namespace scrutext {

// How a rule's results weigh: a query, a finding, a text not checked.
enum class Level { warning, note, error };

// One query of the checking pass.
struct QueryEvent {
  int msg;                  // message id (core/messages.h)
  const char *rule;         // its rule id
  int kind;                 // the overview counter it adds to
  int64_t line;             // from 1
  int64_t column;           // in characters from 1; -1 when the message has none
  int64_t at;               // where what it names begins, in characters from 1; -1 when it names nothing
  int64_t extent;           // how many characters it names; 0 when it names nothing
  std::string_view named;   // what it names (a word, tag, entity, character or mark), the text's own bytes
  std::string_view echo;    // the line it echoes, the text's own bytes
  // The value the message gives: its word (for a %s) or its number (%d).
  std::string_view word;
  int64_t value;
  bool remembered;          // a queried word whose later repeats are not reported
  // Byte offsets in the source: where the line begins and its text ends
  // (before its line end), and where what the query names begins and
  // ends; for a query with a column that names nothing, both are the
  // column's. -1 where unknown.
  int64_t line_begin, line_end;
  int64_t begin, end;
};

// One finding of the first pass, a refusal among them.
struct NoteEvent {
  int note;                 // note id (core/messages.h)
  const char *rule;         // its rule id
  Level level;              // note, or error for a text that is not checked
  int64_t count;            // the number it gives; -1 when it gives none
  std::string_view arg;     // the name it gives (a file's), or empty
};

// A field of the skipped header or footer (Title, Author, Release Date, Edition).
struct HeaderFieldEvent {
  int64_t line;
  const char *field;        // its name, one of kHeaderFields
  std::string_view text;    // the line, the text's own bytes
  bool edition;             // the Edition field, which ends the fields' block
};

// A queried word that was reported once and came again count times.
struct DuplicateEvent {
  std::string_view word;    // the text's own bytes
  int64_t count;
};

// The counts of a text checked to its end.
struct SummaryEvent {
  int64_t lines_read;
  int64_t lines_checked;
  const int64_t *counters;  // queries of each kind, indexed by counter
};

// Hears one check. Every method has an empty default, so a listener takes
// only what it needs.
class Listener {
 public:
  virtual ~Listener() = default;

  // The text could be opened: its name, as the report heads it.
  virtual void begin(std::string_view /*name*/) {}
  virtual void note(const NoteEvent &) {}
  // The first pass accepted the text; its warnings up to here are given.
  virtual void surveyed() {}
  // Before the checking pass: whether lines, echoes and named texts are
  // UTF-8 (and columns count characters), and the lines of the text
  // proper (lines before first and after footer, when footer > 0, are
  // the header and footer, which are not checked).
  virtual void reading(bool /*utf8*/, int64_t /*first*/, int64_t /*footer*/) {}
  virtual void header_field(const HeaderFieldEvent &) {}
  virtual void query(const QueryEvent &) {}
  // Whether the queries' texts are wanted: a listener that only counts
  // (the overview) says no, and the checks then make none.
  virtual bool wants_queries() const { return true; }
  // Every line the checking pass reads, checked or skipped, when
  // wants_lines(): its number and its len bytes as the text has them.
  virtual bool wants_lines() const { return false; }
  virtual void line(int64_t /*number*/, const char * /*text*/, int /*len*/) {}
  virtual void duplicate(const DuplicateEvent &) {}
  virtual void summary(const SummaryEvent &) {}
};

}  // namespace scrutext

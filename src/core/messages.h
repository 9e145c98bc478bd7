// The messages of a check, as data: every query message, every note and
// every kind of query, each defined once, by its id, in a .def file of
// this folder. How a report lays them out is the report's (src/report/).
#pragma once

#include "core/events.h"

namespace scrutext {

// How the text report places a query's number after its line number.
enum class Form { plain, column, position };

// The kinds of query (the overview's counters), in the order of its table.
enum Counter {
#define SCRUTEXT_KIND(id, key, label) id,
#include "core/kinds.def"
#undef SCRUTEXT_KIND
  kCounterCount
};

// A kind: its stable key and its label.
struct Kind {
  const char *key;    // lower-case words joined by '-'
  const char *label;  // "Long lines"
};
extern const Kind kKinds[kCounterCount];

// Query message ids.
enum Msg {
#define SCRUTEXT_QUERY(id, kind, form, rule, text) id,
#include "core/queries.def"
#undef SCRUTEXT_QUERY
  kMsgCount
};

// A query message. Its rule id is stable: scripts and code-scanning
// services sort and count by it, so an id never changes once given.
struct Message {
  int counter;       // the Counter the query adds to in overview mode
  Form form;
  const char *rule;  // lower-case words joined by '-'
  const char *text;  // may hold one %d or %s
};
extern const Message kMessages[kMsgCount];

// Added to a remembered word's query.
extern const char kNotReportingDuplicates[];

// Every message about a text that is no query.
enum NoteId {
#define SCRUTEXT_NOTE(id, level, rule, text) id,
#include "core/notes.def"
#undef SCRUTEXT_NOTE
  kNoteCount
};

struct NoteText {
  const char *rule;  // its rule id, as for the queries
  Level level;       // note, or error for a text not checked
  const char *text;  // the message, lines joined by \n; may hold one %ld or %s
};
extern const NoteText kNotes[kNoteCount];

// The line counts of a checked text, with lines checked, lines read and
// the difference; and the label of the overview's total.
extern const char kCheckedLines[];
extern const char kTotalLabel[];

}  // namespace scrutext

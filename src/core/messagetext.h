// The words of a message, from the event that gives its id and values:
// what every front end shows, the text report laying them out in its own
// way. The words themselves are the tables of core/messages.h.
#pragma once

#include <cstddef>
#include <string>

#include "core/events.h"

namespace scrutext {

// The query's message, its value in place ("Query word teh"), into dst
// (cap bytes, terminated, cut to fit). Returns its length.
size_t query_message(const QueryEvent &e, char *dst, size_t cap);
std::string query_message(const QueryEvent &e);

// A note's message, its count or name in place; lines joined by \n.
std::string note_message(const NoteEvent &e);

// The note on a queried word that came again.
std::string duplicate_message(const DuplicateEvent &e);

// The line counts of a text checked to its end.
std::string checked_message(const SummaryEvent &e);

}  // namespace scrutext

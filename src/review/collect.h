// One check of a text, gathered into one owned result: what every front
// end over the entry takes instead of hearing the events itself. The
// queries come with their words, byte offsets and fingerprints (made
// once, here), the notes with their words, and the checked lines where
// they are asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"
#include "review/fingerprint.h"
#include "review/reviewfile.h"

namespace scrutext::review {

// A query against a baseline: not compared (there is none), new, or unchanged.
enum class BaselineState { none, fresh, unchanged };

// A query, with room for what a review makes of it (a front end may keep
// these as they are: scrutext-view's book does).
struct CollectedQuery {
  int msg;
  int counter;              // the overview's kind
  int64_t line;             // from 1
  int64_t column;           // in characters from 1; -1 when the message has none
  std::string text;         // its message, its value in place
  Fingerprint fingerprint{};
  BaselineState baseline = BaselineState::none;  // against a baseline (view/judge.h)
  const Mark *mark = nullptr;                    // the review file's mark that judges it fine
  // What it names on its line, in characters from 1 and how many, and the
  // text's own bytes.
  int64_t at = -1, extent = 0;
  std::string named{};
  bool remembered = false;  // a queried word whose repeats are not reported
  const char *rule = nullptr;
  // Byte offsets in the source, as QueryEvent has them.
  int64_t line_begin = -1, line_end = -1, begin = -1, end = -1;
};

struct CollectedNote {
  int note;
  const char *rule;
  Level level;
  int64_t count;            // -1 when it gives none
  std::string arg;          // the name it gives, or empty
  std::string message;      // its words, lines joined by \n
  NoteEvent event() const { return {note, rule, level, count, arg}; }
};

struct CollectedField {
  int64_t line;
  const char *name;         // one of kHeaderFields
  std::string text;         // the whole line, the text's own bytes
  bool edition;
};

struct CollectedDuplicate {
  std::string word;         // the text's own bytes
  int64_t count;
  std::string message;
};

struct CheckResult {
  int status = EXIT_FAIL;
  bool opened = false;      // the text could be opened (its report has a heading)
  bool utf8 = false;        // columns count characters; else every byte is one
  int64_t firstline = 0, footerline = 0;
  std::vector<CollectedNote> notes;  // in order, a refusal or error among them
  bool surveyed = false;             // the first pass accepted the text
  size_t notes_surveyed = 0;         // the notes that came before it did
  std::vector<CollectedField> fields;
  std::vector<CollectedQuery> queries;  // in the order of the report
  std::vector<CollectedDuplicate> duplicates;
  // The counts of a text checked to its end (status EXIT_OK).
  int64_t lines_read = 0, lines_checked = 0;
  int64_t counters[kCounterCount] = {};
  std::string checked;      // the line counts in words

  // The lines the checking pass read, numbered from 1, one after another
  // in text, as the text has them; kept where asked.
  std::string text;
  std::vector<size_t> starts;  // line n begins at starts[n - 1]; one more entry ends the last
  size_t line_count() const { return starts.empty() ? 0 : starts.size() - 1; }
  std::string_view line(size_t n) const {
    return std::string_view(text).substr(starts[n - 1], starts[n] - starts[n - 1]);
  }
};

// What to gather beside the queries and notes.
struct Collect {
  bool lines = false;         // keep the checked lines in the result
  bool fingerprints = true;   // make each query's fingerprint (which reads the lines)
  size_t reserve = 0;         // the text's size, where known: room for its lines at once
  Listener *also = nullptr;   // hears the check too (a text report, say), as it wants
};

// Checks the text and gathers what the check told.
CheckResult collect(const Source &source, const Options &options, const Collect &how = {});

}  // namespace scrutext::review

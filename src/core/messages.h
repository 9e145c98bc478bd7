// Every text the program writes, each as one literal in one place.
#pragma once

#include "core/events.h"

namespace scrutext {

// How a query message places its number after the line number.
enum class Form { plain, column, position };

// The query counters, in the order of the summary table: the kinds of query.
enum Counter {
  CNT_LONG, CNT_SHORT, CNT_LINEEND, CNT_WORD, CNT_DQUOT, CNT_SQUOT,
  CNT_BRACK, CNT_BIN, CNT_ODD, CNT_PUNCT, CNT_DASH, CNT_HTML,
  kCounterCount
};

// A query message. Its rule id is stable: scripts and code-scanning
// services sort and count by it, so an id never changes once given.
struct Message {
  int counter;       // the Counter the query adds to in overview mode
  Form form;
  const char *rule;  // lower-case words joined by '-'
  const char *text;  // the text after " - "; may hold one %d or %s
};

// Query message ids, an index into kMessages.
enum Msg {
  // line ends
  MSG_NO_CR, MSG_TWO_CRS, MSG_CR_WITHOUT_LF,
  // quote and bracket balance
  MSG_MISMATCHED_QUOTES, MSG_MISMATCHED_SQUOTES, MSG_MISMATCHED_ROUND,
  MSG_MISMATCHED_SQUARE, MSG_MISMATCHED_CURLY, MSG_NO_PARA_END_PUNCT,
  // characters and line shape
  MSG_LOWER_PARA_START, MSG_BROKEN_EMDASH, MSG_NON_ASCII, MSG_TAB, MSG_TILDE,
  MSG_ASTERISK, MSG_LONG_LINE, MSG_SHORT_LINE, MSG_BEGINS_PUNCT,
  MSG_SPACED_EMDASH, MSG_SPACED_DASH,
  // words
  MSG_HE_BE, MSG_ANGLED_FROM, MSG_DIGIT_IN_WORD, MSG_UPPER_IN_WORD,
  MSG_QUERY_WORD, MSG_STANDALONE,
  // punctuation and spacing
  MSG_MISSING_SPACE, MSG_SPACED_PUNCT, MSG_UNSPACED_QUOTES, MSG_DOUBLE_PUNCT,
  MSG_SPACED_DQUOTE, MSG_SPACED_SQUOTE, MSG_SPACED_QUOTE, MSG_HYPHEN_AT_END,
  MSG_UNSPACED_BRACKET,
  // markup
  MSG_HTML_TAG, MSG_HTML_SYMBOL,
  // UTF-8 texts only
  MSG_ENCODING_DAMAGE, MSG_QUOTE_FACING,
  kMsgCount
};

extern const Message kMessages[kMsgCount];

// Added to a remembered word's query.
extern const char kNotReportingDuplicates[];

// The findings of the first pass, the refusals among them, and the
// duplicate-word note: every message about a text that is no query.
enum NoteId {
  NOTE_READ_AS_UTF8, NOTE_DUPLICATE_HEADER, NOTE_DUPLICATE_FOOTER,
  NOTE_SPACE_AT_END, NOTE_DOT_COMMA, NOTE_SHORT_LINES, NOTE_LONG_LINES,
  NOTE_VERY_LONG, NOTE_SPACED_DASHES, NOTE_FOREIGN, NOTE_HEADER_AND_FOOTER,
  NOTE_HEADER_NO_FOOTER, NOTE_VERBOSE_ON, NOTE_NO_TEXT_START, NOTE_DUPLICATE_WORD,
  // a text that is not checked
  NOTE_CANNOT_OPEN, NOTE_CANNOT_READ, NOTE_NOT_ASCII, NOTE_NOT_TEXT,
  kNoteCount
};

struct NoteText {
  const char *rule;  // its rule id, as for the queries
  Level level;       // note, or error for a text not checked
  const char *text;  // as the report writes it; may hold one %d or %s
};

extern const NoteText kNotes[kNoteCount];

// Summary table (overview mode).
extern const char *const kSummaryLabels[kCounterCount];
extern const char kSummaryChecked[];
extern const char kSummaryHeading[];
extern const char kSummaryTotal[];

// Run, file and error messages.
extern const char kAnnouncement[];
extern const char kFileHeading[];
extern const char kCannotWrite[];
extern const char kHeaderField[];
extern const char kHeaderFieldEdition[];

}  // namespace scrutext

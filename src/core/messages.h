// Every text the program writes, each as one literal in one place.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// How a query message places its number after the line number.
enum class Form { plain, column, position };

struct Message {
  int counter;       // the Counter the query adds to in overview mode
  Form form;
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

// Summary table (overview mode).
extern const char *const kSummaryLabels[kCounterCount];
extern const char kSummaryChecked[];
extern const char kSummaryHeading[];
extern const char kSummaryTotal[];

// Run, file and error messages.
extern const char kAnnouncement[];
extern const char kFileHeading[];
extern const char kCannotOpen[];
extern const char kCannotRead[];
extern const char kCannotWrite[];
extern const char kHeaderField[];
extern const char kHeaderFieldEdition[];
extern const char kDuplicateNote[];

// First-pass warnings and findings.
extern const char kReadAsUtf8[];
extern const char kDuplicateHeader[];
extern const char kDuplicateFooter[];
extern const char kWarnSpaceAtEnd[];
extern const char kWarnDotComma[];
extern const char kWarnShortLines[];
extern const char kWarnLongLines[];
extern const char kWarnVeryLong[];
extern const char kWarnSpacedDashes[];
extern const char kRefuseNotAscii[];
extern const char kRefuseNotText[];
extern const char kWarnForeign[];
extern const char kHeaderAndFooter[];
extern const char kHeaderNoFooter[];
extern const char kVerboseOn[];
extern const char kNoTextStart[];

}  // namespace scrutext

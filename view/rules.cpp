/*
 * Ties the checker's messages to stable ids and levels, and shortens a message's text to a label.
 * Query messages are found by their number through query_rule, so their table must follow the
 * order of the message ids. Notes and refusals are plain lists, exported with their lengths for
 * callers to walk. The rows are filled by two macros that take the name and the text from the same
 * identifier, so the two cannot drift apart.
 */
#include "rules.h"

#include "core/messages.h"

namespace scrutext::view {

namespace {

// #msg gives the identifier as written, so MSG_TAB yields the name "MSG_TAB" and the text of
// kMessages[MSG_TAB].
#define QUERY(msg, id) {id, #msg, kMessages[msg].text, Level::warning}
// Only the lower-case level is the macro's parameter: note becomes Level::note.
#define TEXT(literal, id, level) {id, #literal, literal, Level::level}

// In the order of the message ids.
const Rule kQueryRules[kMsgCount] = {
  QUERY(MSG_NO_CR, "no-cr"),
  QUERY(MSG_TWO_CRS, "two-crs"),
  QUERY(MSG_CR_WITHOUT_LF, "cr-without-lf"),
  QUERY(MSG_MISMATCHED_QUOTES, "mismatched-quotes"),
  QUERY(MSG_MISMATCHED_SQUOTES, "mismatched-single-quotes"),
  QUERY(MSG_MISMATCHED_ROUND, "mismatched-round-brackets"),
  QUERY(MSG_MISMATCHED_SQUARE, "mismatched-square-brackets"),
  QUERY(MSG_MISMATCHED_CURLY, "mismatched-curly-brackets"),
  QUERY(MSG_NO_PARA_END_PUNCT, "no-paragraph-end-punctuation"),
  QUERY(MSG_LOWER_PARA_START, "lower-case-paragraph-start"),
  QUERY(MSG_BROKEN_EMDASH, "broken-em-dash"),
  QUERY(MSG_NON_ASCII, "non-ascii-character"),
  QUERY(MSG_TAB, "tab-character"),
  QUERY(MSG_TILDE, "tilde-character"),
  QUERY(MSG_ASTERISK, "asterisk"),
  QUERY(MSG_LONG_LINE, "long-line"),
  QUERY(MSG_SHORT_LINE, "short-line"),
  QUERY(MSG_BEGINS_PUNCT, "begins-with-punctuation"),
  QUERY(MSG_SPACED_EMDASH, "spaced-em-dash"),
  QUERY(MSG_SPACED_DASH, "spaced-dash"),
  QUERY(MSG_HE_BE, "he-be-confusion"),
  QUERY(MSG_ANGLED_FROM, "angled-from"),
  QUERY(MSG_DIGIT_IN_WORD, "digit-in-word"),
  QUERY(MSG_UPPER_IN_WORD, "uppercase-in-word"),
  QUERY(MSG_QUERY_WORD, "query-word"),
  QUERY(MSG_STANDALONE, "standalone-digit"),
  QUERY(MSG_MISSING_SPACE, "missing-space"),
  QUERY(MSG_SPACED_PUNCT, "spaced-punctuation"),
  QUERY(MSG_UNSPACED_QUOTES, "unspaced-quotes"),
  QUERY(MSG_DOUBLE_PUNCT, "double-punctuation"),
  QUERY(MSG_SPACED_DQUOTE, "spaced-double-quote"),
  QUERY(MSG_SPACED_SQUOTE, "spaced-single-quote"),
  QUERY(MSG_SPACED_QUOTE, "spaced-quote"),
  QUERY(MSG_HYPHEN_AT_END, "hyphen-at-line-end"),
  QUERY(MSG_UNSPACED_BRACKET, "unspaced-bracket"),
  QUERY(MSG_HTML_TAG, "html-tag"),
  QUERY(MSG_HTML_SYMBOL, "html-entity"),
  QUERY(MSG_ENCODING_DAMAGE, "encoding-damage"),
  QUERY(MSG_QUOTE_FACING, "quote-facing-wrong-way"),
};

}  // namespace

// The index is not checked, so msg must lie from 0 to kMsgCount - 1. The compiler refuses too many
// rows but not missing or swapped ones; the test of the order finds those.
const Rule &query_rule(int msg) { return kQueryRules[msg]; }

// A const array is private to its source file by default; the extern declaration in the header is
// what makes this one visible to others.
const Rule kNoteRules[] = {
  TEXT(kReadAsUtf8, "read-as-utf8", note),
  TEXT(kDuplicateHeader, "duplicate-header", note),
  TEXT(kDuplicateFooter, "duplicate-footer", note),
  TEXT(kWarnSpaceAtEnd, "space-at-line-end", note),
  TEXT(kWarnDotComma, "many-dot-commas", note),
  TEXT(kWarnShortLines, "many-short-lines", note),
  TEXT(kWarnLongLines, "many-long-lines", note),
  TEXT(kWarnVeryLong, "very-long-lines", note),
  TEXT(kWarnSpacedDashes, "many-spaced-dashes", note),
  TEXT(kWarnForeign, "many-foreign-letters", note),
  TEXT(kHeaderAndFooter, "header-and-footer", note),
  TEXT(kHeaderNoFooter, "header-without-footer", note),
  TEXT(kVerboseOn, "verbose-on", note),
  TEXT(kNoTextStart, "no-text-start", note),
  TEXT(kDuplicateNote, "duplicated-query-word", note),
};
// Counted here because the header declares the array without its size, so sizeof cannot be used on
// it elsewhere.
const size_t kNoteRuleCount = sizeof kNoteRules / sizeof kNoteRules[0];

const Rule kRefusalRules[] = {
  TEXT(kCannotOpen, "cannot-open", error),
  TEXT(kCannotRead, "cannot-read", error),
  TEXT(kRefuseNotAscii, "not-ascii", error),
  TEXT(kRefuseNotText, "not-text", error),
};
const size_t kRefusalRuleCount = sizeof kRefusalRules / sizeof kRefusalRules[0];

// These are names, not texts: the rules test compares them with the declarations in the checker's
// message header. A new text there needs either a rule above or its name here.
const char *const kNotAboutAFile[] = {
  "kNotReportingDuplicates",  // a tail of the query-word message, which has its rule
  "kSummaryLabels", "kSummaryChecked", "kSummaryHeading", "kSummaryTotal",
  "kAnnouncement", "kFileHeading", "kCannotWrite",
  "kHeaderField", "kHeaderFieldEdition",  // the header fields, reported as such
};
const size_t kNotAboutAFileCount = sizeof kNotAboutAFile / sizeof kNotAboutAFile[0];

// Each turn of the outer loop takes one line of the text. "   --> %ld lines\n" loses its indent
// and arrow, has %ld replaced, and becomes "... lines".
std::string rule_label(const Rule &rule) {
  std::string s;
  const char *t = rule.text;
  while (*t != '\0') {
    while (*t == ' ' || *t == '\n') t++;
    // Reading ahead cannot pass the end of the text, since the tests stop at the first character
    // that differs, the closing zero included.
    if (t[0] == '-' && t[1] == '-' && t[2] == '>') t += 3;
    while (*t == ' ') t++;
    for (; *t != '\0' && *t != '\n'; t++) {
      // A conversion is skipped up to its d or s, and the loop's own step then passes that letter.
      // The texts must therefore hold only conversions that end in d or s.
      if (*t != '%') {
        s += *t;
        continue;
      }
      while (*t != 'd' && *t != 's') t++;  // the conversion's letters
      s += "...";
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // Lines are joined by one space, and only if something stands before it and more text follows.
    // The final line end adds nothing.
    if (*t == '\n' && t[1] != '\0' && !s.empty()) s += ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace scrutext::view

#include "core/messages.h"

#include <cinttypes>

namespace scrutext {

const Message kMessages[kMsgCount] = {
  {CNT_LINEEND, Form::plain, "no-cr", "No CR?"},
  {CNT_LINEEND, Form::plain, "two-crs", "Two successive CRs?"},
  {CNT_LINEEND, Form::position, "cr-without-lf", "CR without LF?"},

  {CNT_DQUOT, Form::plain, "mismatched-quotes", "Mismatched quotes"},
  {CNT_SQUOT, Form::plain, "mismatched-single-quotes", "Mismatched single quotes?"},
  {CNT_BRACK, Form::plain, "mismatched-round-brackets", "Mismatched round brackets?"},
  {CNT_BRACK, Form::plain, "mismatched-square-brackets", "Mismatched square brackets?"},
  {CNT_BRACK, Form::plain, "mismatched-curly-brackets", "Mismatched curly brackets?"},
  {CNT_PUNCT, Form::plain, "no-paragraph-end-punctuation", "No punctuation at para end?"},

  {CNT_PUNCT, Form::plain, "lower-case-paragraph-start", "Paragraph starts with lower-case"},
  {CNT_PUNCT, Form::plain, "broken-em-dash", "Broken em-dash?"},
  {CNT_BIN, Form::plain, "non-ascii-character", "Non-ASCII character %d"},
  {CNT_ODD, Form::plain, "tab-character", "Tab character?"},
  {CNT_ODD, Form::plain, "tilde-character", "Tilde character?"},
  {CNT_ODD, Form::plain, "asterisk", "Asterisk?"},
  {CNT_LONG, Form::plain, "long-line", "Long line %d"},
  {CNT_SHORT, Form::plain, "short-line", "Short line %d?"},
  {CNT_PUNCT, Form::plain, "begins-with-punctuation", "Begins with punctuation?"},
  {CNT_DASH, Form::plain, "spaced-em-dash", "Spaced em-dash?"},
  {CNT_DASH, Form::plain, "spaced-dash", "Spaced dash?"},

  {CNT_WORD, Form::plain, "he-be-confusion", "Query he/be error?"},
  {CNT_WORD, Form::plain, "angled-from", "Query angled bracket with From"},
  {CNT_WORD, Form::plain, "digit-in-word", "Query digit in %s"},
  {CNT_WORD, Form::plain, "uppercase-in-word", "Query uppercase in %s"},
  {CNT_WORD, Form::plain, "query-word", "Query word %s"},
  {CNT_WORD, Form::plain, "standalone-digit", "Query standalone %s"},

  {CNT_PUNCT, Form::column, "missing-space", "Missing space?"},
  {CNT_PUNCT, Form::column, "spaced-punctuation", "Spaced punctuation?"},
  {CNT_PUNCT, Form::column, "unspaced-quotes", "Unspaced quotes?"},
  {CNT_PUNCT, Form::column, "double-punctuation", "Double punctuation?"},
  {CNT_PUNCT, Form::column, "spaced-double-quote", "Spaced doublequote?"},
  {CNT_PUNCT, Form::column, "spaced-single-quote", "Spaced singlequote?"},
  {CNT_PUNCT, Form::column, "spaced-quote", "Spaced quote?"},
  {CNT_PUNCT, Form::plain, "hyphen-at-line-end", "Hyphen at end of line?"},
  {CNT_PUNCT, Form::plain, "unspaced-bracket", "Unspaced bracket?"},

  {CNT_HTML, Form::plain, "html-tag", "HTML Tag? %s "},
  {CNT_HTML, Form::plain, "html-entity", "HTML symbol? %s "},

  {CNT_BIN, Form::column, "encoding-damage", "Encoding damage? %s"},
  {CNT_PUNCT, Form::column, "quote-facing-wrong-way", "Quote faces the wrong way?"},
};

const char kNotReportingDuplicates[] = " - not reporting duplicates";

const char *const kSummaryLabels[kCounterCount] = {
  "    Long lines:                             ",
  "    Short lines:                            ",
  "    Line-end problems:                      ",
  "    Common typos:                           ",
  "    Unmatched quotes:                       ",
  "    Unmatched SingleQuotes:                 ",
  "    Unmatched brackets:                     ",
  "    Non-ASCII characters:                   ",
  "    Proofing characters:                    ",
  "    Punctuation & spacing queries:          ",
  "    Non-standard dashes:                    ",
  "    Possible HTML tags:                     ",
};
const char kSummaryChecked[] = "    Checked %" PRId64 " lines of %" PRId64 " (head+foot = %" PRId64 ")\n\n";
const char kSummaryHeading[] = "    --------------- Queries found --------------\n";
const char kSummaryTotal[] = "    TOTAL QUERIES                           ";

const NoteText kNotes[kNoteCount] = {
  {"read-as-utf8", Level::note,
   "   --> This file is UTF-8: checking its characters, not its bytes.\n"},
  {"duplicate-header", Level::note,
   "   --> Duplicate header?\n"},
  {"duplicate-footer", Level::note,
   "   --> Duplicate footer?\n"},
  {"space-at-line-end", Level::note,
   "   --> %" PRId64 " lines in this file have white space at end\n"},
  {"many-dot-commas", Level::note,
   "   --> %" PRId64 " lines in this file contain '.,'. Not reporting them.\n"},
  {"many-short-lines", Level::note,
   "   --> %" PRId64 " lines in this file are short. Not reporting short lines.\n"},
  {"many-long-lines", Level::note,
   "   --> %" PRId64 " lines in this file are long. Not reporting long lines.\n"},
  {"very-long-lines", Level::note,
   "   --> %" PRId64 " lines in this file are VERY long!\n"},
  {"many-spaced-dashes", Level::note,
   "   --> There are %" PRId64 " spaced dashes and em-dashes. Not reporting them.\n"},
  {"many-foreign-letters", Level::note,
   "   --> There are a lot of foreign letters here. Not reporting them.\n"},
  {"header-and-footer", Level::note,
   "    The LX header and footer appear to be already on.\n"},
  {"header-without-footer", Level::note,
   "    The LX header is on - no footer.\n"},
  {"verbose-on", Level::note,
   "   *** Verbose output is ON -- you asked for it! ***\n"},
  {"no-text-start", Level::note,
   "   --> I don't really know where this text starts. \n"
      "       There are no reference points.\n"
      "       I'm going to have to report the header and footer as well.\n"},
  {"duplicated-query-word", Level::note,
   "\nNote: Queried word %s was duplicated %" PRId64 " time%s\n"},
  {"cannot-open", Level::error,
   "scrutext: cannot open %s\n"},
  {"cannot-read", Level::error,
   "scrutext: cannot read %s\n"},
  {"not-ascii", Level::error,
   "   --> This file does not appear to be ASCII. Terminating. Best of luck with it!\n"},
  {"not-text", Level::error,
   "   --> This file does not appear to be text. Terminating. Best of luck with it!\n"},
};

const char kAnnouncement[] = "scrutext: Check and report on an e-text\n";
const char kFileHeading[] = "\n\nFile: %s\n\n";
const char kCannotWrite[] = "scrutext: cannot write the report\n";
const char kHeaderField[] = "    %s\n";
const char kHeaderFieldEdition[] = "    %s\n\n";


}  // namespace scrutext

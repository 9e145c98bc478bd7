#include "core/messages.h"

#include <cinttypes>

namespace scrutext {

const Message kMessages[kMsgCount] = {
  {CNT_LINEEND, Form::plain, "No CR?"},
  {CNT_LINEEND, Form::plain, "Two successive CRs?"},
  {CNT_LINEEND, Form::position, "CR without LF?"},

  {CNT_DQUOT, Form::plain, "Mismatched quotes"},
  {CNT_SQUOT, Form::plain, "Mismatched single quotes?"},
  {CNT_BRACK, Form::plain, "Mismatched round brackets?"},
  {CNT_BRACK, Form::plain, "Mismatched square brackets?"},
  {CNT_BRACK, Form::plain, "Mismatched curly brackets?"},
  {CNT_PUNCT, Form::plain, "No punctuation at para end?"},

  {CNT_PUNCT, Form::plain, "Paragraph starts with lower-case"},
  {CNT_PUNCT, Form::plain, "Broken em-dash?"},
  {CNT_BIN, Form::plain, "Non-ASCII character %d"},
  {CNT_ODD, Form::plain, "Tab character?"},
  {CNT_ODD, Form::plain, "Tilde character?"},
  {CNT_ODD, Form::plain, "Asterisk?"},
  {CNT_LONG, Form::plain, "Long line %d"},
  {CNT_SHORT, Form::plain, "Short line %d?"},
  {CNT_PUNCT, Form::plain, "Begins with punctuation?"},
  {CNT_DASH, Form::plain, "Spaced em-dash?"},
  {CNT_DASH, Form::plain, "Spaced dash?"},

  {CNT_WORD, Form::plain, "Query he/be error?"},
  {CNT_WORD, Form::plain, "Query angled bracket with From"},
  {CNT_WORD, Form::plain, "Query digit in %s"},
  {CNT_WORD, Form::plain, "Query uppercase in %s"},
  {CNT_WORD, Form::plain, "Query word %s"},
  {CNT_WORD, Form::plain, "Query standalone %s"},

  {CNT_PUNCT, Form::column, "Missing space?"},
  {CNT_PUNCT, Form::column, "Spaced punctuation?"},
  {CNT_PUNCT, Form::column, "Unspaced quotes?"},
  {CNT_PUNCT, Form::column, "Double punctuation?"},
  {CNT_PUNCT, Form::column, "Spaced doublequote?"},
  {CNT_PUNCT, Form::column, "Spaced singlequote?"},
  {CNT_PUNCT, Form::column, "Spaced quote?"},
  {CNT_PUNCT, Form::plain, "Hyphen at end of line?"},
  {CNT_PUNCT, Form::plain, "Unspaced bracket?"},

  {CNT_HTML, Form::plain, "HTML Tag? %s "},
  {CNT_HTML, Form::plain, "HTML symbol? %s "},

  {CNT_BIN, Form::column, "Encoding damage? %s"},
  {CNT_PUNCT, Form::column, "Quote faces the wrong way?"},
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

const char kAnnouncement[] = "scrutext: Check and report on an e-text\n";
const char kFileHeading[] = "\n\nFile: %s\n\n";
const char kCannotOpen[] = "scrutext: cannot open %s\n";
const char kCannotRead[] = "scrutext: cannot read %s\n";
const char kCannotWrite[] = "scrutext: cannot write the report\n";
const char kHeaderField[] = "    %s\n";
const char kHeaderFieldEdition[] = "    %s\n\n";
const char kDuplicateNote[] = "\nNote: Queried word %s was duplicated %" PRId64 " time%s\n";

const char kReadAsUtf8[] = "   --> This file is UTF-8: checking its characters, not its bytes.\n";
const char kDuplicateHeader[] = "   --> Duplicate header?\n";
const char kDuplicateFooter[] = "   --> Duplicate footer?\n";
const char kWarnSpaceAtEnd[] = "   --> %" PRId64 " lines in this file have white space at end\n";
const char kWarnDotComma[] = "   --> %" PRId64 " lines in this file contain '.,'. Not reporting them.\n";
const char kWarnShortLines[] = "   --> %" PRId64 " lines in this file are short. Not reporting short lines.\n";
const char kWarnLongLines[] = "   --> %" PRId64 " lines in this file are long. Not reporting long lines.\n";
const char kWarnVeryLong[] = "   --> %" PRId64 " lines in this file are VERY long!\n";
const char kWarnSpacedDashes[] = "   --> There are %" PRId64 " spaced dashes and em-dashes. Not reporting them.\n";
const char kRefuseNotAscii[] = "   --> This file does not appear to be ASCII. Terminating. Best of luck with it!\n";
const char kRefuseNotText[] = "   --> This file does not appear to be text. Terminating. Best of luck with it!\n";
const char kWarnForeign[] = "   --> There are a lot of foreign letters here. Not reporting them.\n";
const char kHeaderAndFooter[] = "    The LX header and footer appear to be already on.\n";
const char kHeaderNoFooter[] = "    The LX header is on - no footer.\n";
const char kVerboseOn[] = "   *** Verbose output is ON -- you asked for it! ***\n";
const char kNoTextStart[] =
    "   --> I don't really know where this text starts. \n"
    "       There are no reference points.\n"
    "       I'm going to have to report the header and footer as well.\n";

}  // namespace scrutext

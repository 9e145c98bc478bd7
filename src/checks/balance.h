// Paragraphs, and the balance of their quotes and brackets.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// A paragraph message stored at an empty line and reported at the next checked line.
struct StoredQuery {
  int msg = -1;         // a message id, or -1 when nothing is stored
  int64_t line = 0;
};

// The current paragraph: where it began, its first line for the echo, and
// the tallies of its quotes and brackets.
struct BalanceState {
  int isnewpara = 0;
  int64_t start_para_line = 0;
  char parastart[kParaStartMax + 2] = {};
  char parastart_raw[4 * kParaStartMax + 2] = {};  // its own bytes, in a UTF-8 file

  int64_t quot = 0, squot = 0;
  int64_t open_single_quote = 0, close_single_quote = 0;
  int guessquote = 0;
  int64_t r_brack = 0, s_brack = 0, c_brack = 0;
  StoredQuery dquote_err, squote_err, rbrack_err, sbrack_err, cbrack_err;
};

// First of a line's checks: reports the mismatches stored at the last
// paragraph's end, unless the line opens with a quote that may close them.
void balance_report_stored(Run &r, BalanceState &st);
// Counts the line's quotes and brackets.
void balance_scan(Run &r, BalanceState &st);
// Notes the start of a paragraph.
void balance_parastart(Run &r, BalanceState &st);
// On an empty line: stores the paragraph's mismatches and starts afresh.
void balance_paraend(Run &r, BalanceState &st);
// On an empty line: queries a paragraph whose last line ends in a letter.
void paraend_punctuation(Run &r, const BalanceState &st);

}  // namespace scrutext

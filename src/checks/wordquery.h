// The word queries: he/be confusions, an escaped From, digits and capitals
// inside words, likely typos and a lone 0 or 1.
#pragma once

#include <cstdint>

#include "checks/quietwords.h"
#include "core/scrutext.h"

namespace scrutext {

// The word being checked, the memory of queried words (each is reported
// once, its repeats counted), and the words found quiet, which the caller
// holds for the whole file.
struct WordState {
  QuietWords *quiet = nullptr;
  char inword[kWordMax + 1] = {};
  char testword[kWordMax + 1] = {};
  int64_t word_at = 0;  // where inword stands in aline
  int qword_index = 0;
  char qword[kQwordCount][kQwordLen] = {};
  char qword_raw[kQwordCount][4 * kQwordLen] = {};  // their own bytes, in a UTF-8 file
  int64_t dupcnt[kQwordCount] = {};
};

// The words that drew no query are kept in st.quiet. A line whose
// r.word_hint says kWordsQuiet is not walked again.
void word_checks(Run &r, WordState &st);

// What word_checks would find walking the words of a classified line of
// len characters, found without a query, so that a helper reading ahead
// can walk the line first: kWordsQuiet when no word draws a query, with
// kWordsHeBe when a he/be text stands among them; 0 when the line must be
// walked by word_checks itself. t and x are the values of flags T and X;
// quiet is the helper's own memory.
inline constexpr uint8_t kWordsQuiet = 1, kWordsHeBe = 2;
uint8_t word_hint(const LineBits &bits, const char *line, int len, QuietWords &quiet, int t, int x);

}  // namespace scrutext

// Cutting words out of a line, and telling which words that mix letters
// and digits deserve a query.
#pragma once

namespace scrutext {

// Copies the next word from fromline into thisword (at least 51 bytes) and
// returns the position just after it; at the line's end thisword is empty
// and the result is the terminating NUL.
const char *getaword(const char *fromline, char *thisword);

// Where the next word from fromline begins (*start) and how many
// characters it has: the word getaword would copy, found without copying.
// At the line's end the result is 0 and *start is the terminating NUL.
int findword(const char *fromline, const char **start);

// 1 when the two words are equal, ignoring the case of a-z.
int matchword(const char *checkfor, const char *thisword);

// 1 when a word that holds letters and digits is to be queried; ordinals
// and a few fixed forms (10l, 5s, 6d, L10) pass.
int mixdigit(const char *checkword);

}  // namespace scrutext

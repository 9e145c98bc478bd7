// The built-in word lists of the typo check.
#pragma once

namespace scrutext {

// Common typing and scanning errors, in lower case.
extern const char *const typo[];
// Words that are never queried as typos.
extern const char *const okword[];

// Exact-case membership, at a cost that does not grow with the lists.
bool is_typo_word(const char *word);
bool is_ok_word(const char *word);

}  // namespace scrutext

// What one check of a document found, copied out of the check's events so
// that it outlives them: the queries, the first pass's findings and the
// duplicate-word notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scrutext::lsp {

struct Query {
  std::string rule;
  int64_t line = 0;     // from 1
  int64_t column = -1;  // in characters from 1; -1 when the query has none
  int64_t at = -1;      // where what it names begins, in characters from 1; -1 for nothing
  int64_t extent = 0;
  std::string named;    // what it names, the text's own bytes
  std::string text;     // the message
  bool remembered = false;  // its word's later occurrences are left out
  // Its fingerprint, as scrutext-view makes it (review/fingerprint.h), and
  // the line that the fingerprint reads, which a mark keeps for people.
  std::string fingerprint;
  std::string print_line;
  // Byte offsets in the text: the line's first byte and its text's end,
  // and where what the query names begins and ends (when at > 0).
  size_t line_begin = 0, line_end = 0, begin = 0, end = 0;
};

struct Finding {
  std::string rule;
  bool refusal = false;  // the text was not checked
  std::string text;      // the message, lines joined by \n
};

struct Duplicate {
  std::string word;
  std::string text;  // the note's message
};

struct CheckResult {
  bool utf8 = false;  // columns count characters; otherwise bytes
  std::vector<Query> queries;
  std::vector<Finding> findings;
  std::vector<Duplicate> duplicates;
};

}  // namespace scrutext::lsp

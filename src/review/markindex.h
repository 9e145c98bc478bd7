// How a book's queries find the marks of its review file: by fingerprint,
// and a remembered word's query by its rule and word as well. A queried
// word is reported at its first use only (its query's remembered flag),
// so the proof-reader who judged it judged the word: when an
// edit puts an earlier use before it, the query moves there with another
// fingerprint, and its mark must still find it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "review/reviewfile.h"

namespace scrutext::review {

// A query as the marks find it: its fingerprint, and for a remembered
// word its rule and the word (the text's own bytes); else word is empty.
struct QueryKey {
  std::string_view fingerprint;
  std::string_view rule;
  std::string_view word;
};

class MarkIndex {
 public:
  MarkIndex() = default;
  // marks must outlive the index, unchanged.
  explicit MarkIndex(const std::vector<Mark> &marks);
  explicit MarkIndex(const std::vector<const Mark *> &marks);

  const Mark *by_fingerprint(std::string_view fingerprint) const;
  // The mark made of the first use of word, a query of rule, on whatever
  // line it stood: the one whose fingerprint is that of the first query of
  // that rule and word on the line the mark keeps. nullptr when none is.
  // Remembered for the next time the same is asked (a language server asks
  // at every check), so not to be called from two threads at once.
  const Mark *by_word(std::string_view rule, std::string_view word) const;
  // By fingerprint, else, for a remembered word, by its rule and word.
  const Mark *find(const QueryKey &q) const;

 private:
  struct WordMark {
    const Mark *mark;
    std::string eight_bit;  // its line in Windows-1252, where a page wrote an 8-bit book's line as UTF-8; else empty
  };
  // The marks whose line, in either form, holds a run of one, two or
  // three bytes, by those bytes: a word's mark is looked for among those
  // that hold the rarest three of its bytes (or all of a shorter word's),
  // not among all.
  void add(const Mark &m);
  void add_runs(std::string_view text, uint32_t k);
  const std::vector<uint32_t> *rarest_run(std::string_view word) const;

  std::unordered_map<std::string_view, const Mark *> by_fingerprint_;
  std::vector<WordMark> marks_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> by_run_;
  mutable std::unordered_map<std::string, const Mark *> asked_;  // by rule, NUL and word
};

// For each query of a book, in order, the mark that judges it fine or
// nullptr, and the marks that judge none (their line was edited, or the
// query is gone). A mark judges one query at most.
struct MarksFound {
  std::vector<const Mark *> of_query;
  std::vector<const Mark *> unmatched;
};
MarksFound find_marks(const std::vector<QueryKey> &queries, const ReviewFile &review);

}  // namespace scrutext::review

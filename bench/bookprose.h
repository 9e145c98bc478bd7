// Prose with the shape of a printed book, for the clean benchmark text: a
// vocabulary of tens of thousands of words drawn on a Zipf curve, names,
// dialogue, dashes and the punctuation of print, and the few hundred things
// per megabyte that a proof-reader is asked to look at in a real book
// (footnote marks, scanning errors, abbreviations, numbered items, a
// paragraph that runs on from a quotation, and the like).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prose.h"

namespace bench {

// The words of a made-up language, made from syllables, always the same:
// English function words first, then the made-up ones, each drawn with a
// chance that falls as 1 / (rank + 3); and the names of its people.
class Vocabulary {
 public:
  static const Vocabulary &shared();

  const std::string &word(Random &rnd) const;
  const std::string &name(Random &rnd) const;
  size_t words() const { return words_.size(); }

 private:
  Vocabulary();

  std::vector<std::string> words_;
  std::vector<uint64_t> word_weights_;  // the running sum of the weights
  std::vector<std::string> names_;
  std::vector<uint64_t> name_weights_;
};

// Writes paragraphs of a book from the numbers of rnd.
class BookVoice {
 public:
  explicit BookVoice(Random &rnd) : rnd_(rnd), vocab_(Vocabulary::shared()) {}

  // One paragraph as a single line of text, without a line end.
  std::string paragraph();

 private:
  std::string sentence(bool capital);
  std::string narrative();
  std::string dialogue();
  std::string speaker();
  void add_features(std::string &p);

  Random &rnd_;
  const Vocabulary &vocab_;
  int footnotes_ = 0;
  std::vector<std::string> pending_;  // footnotes to follow their paragraph
};

}  // namespace bench

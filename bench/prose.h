// Deterministic novel-like prose for the benchmark and the micro-benchmarks:
// sentences from a fixed word list, paragraphs wrapped as an e-text is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A small fast generator (splitmix64); the same seed gives the same text on
// every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // A number from 0 to n - 1.
  size_t below(size_t n) { return static_cast<size_t>(next() % n); }
  // True with the chance per_mille / 1000.
  bool chance(unsigned per_mille) { return below(1000) < per_mille; }

 private:
  uint64_t state_;
};

struct ProseStyle {
  bool dialogue = true;        // some paragraphs are speech in double quotes
  int min_sentences = 2;       // sentences of a narrative paragraph
  int max_sentences = 8;
  unsigned accent_per_mille = 0;  // words with an accented Windows-1252 letter
  bool book = false;  // the prose of a printed book (bookprose.h) instead
};

class BookVoice;

class Prose {
 public:
  Prose(uint64_t seed, ProseStyle style);
  ~Prose();
  Prose(const Prose &) = delete;
  Prose &operator=(const Prose &) = delete;

  // One paragraph as a single line of text, without a line end.
  std::string paragraph();
  // A chapter heading and its title, e.g. "CHAPTER XIV." and "THE OLD MILL".
  std::string chapter_heading(int number);
  std::string chapter_title();

  Random &random() { return rnd_; }

 private:
  std::string sentence(bool capital);
  const char *word_after(const char *prev);
  std::string accented(const std::string &word);

  Random rnd_;
  ProseStyle style_;
  std::unique_ptr<BookVoice> book_;  // with style_.book
};

// Cuts a paragraph into lines of at most width characters at spaces.
std::vector<std::string> wrap(const std::string &paragraph, size_t width);

// Roman numerals for chapter numbers.
std::string roman(int n);

}  // namespace bench

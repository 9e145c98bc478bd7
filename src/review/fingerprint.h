// A query's fingerprint: what stays the same of it while lines are
// inserted or removed elsewhere in the text, so that a judgment or a
// baseline can find it again. It is made from the query's rule, the text
// of its line, what it names and its rank among the text's queries that
// share these three; never from a line number or a column. The recipe is
// in docs/formats.md, "Fingerprints".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scrutext::review {

// The key of the fingerprint among a SARIF result's partialFingerprints;
// its version changes whenever the recipe does.
inline constexpr char kFingerprintKey[] = "scrutextQuery/v1";
// Its length in hexadecimal digits.
inline constexpr size_t kFingerprintDigits = 32;

// A fingerprint: its lower-case hexadecimal digits, kept without a heap
// of their own, since every query has one.
using Fingerprint = std::array<char, kFingerprintDigits>;

inline std::string_view as_text(const Fingerprint &f) { return {f.data(), f.size()}; }

// Whether a line holds nothing but white space and the marks "-.*": the
// lines the checker takes for the end of a paragraph, where it reports the
// paragraph's balance.
bool blank_line(std::string_view line);

// s with each run of white space (space, tab, CR, LF, VT, FF) as one
// space, and none at its ends.
std::string collapse_space(std::string_view s);

// The lines of a text: line(n) for n from 1 to count.
struct TextLines {
  int64_t count;
  std::function<std::string_view(int64_t)> line;
};

// The text that a query at line n reads for its fingerprint: line n, or,
// when that is blank, the nearest line before it that is not (the last
// line of the paragraph that a balance query judges); empty if none is.
std::string_view fingerprint_line(const TextLines &lines, int64_t n);

// The fingerprints of one text's queries, given one after another in the
// order of the report.
class Fingerprinter {
 public:
  // queries: how many there will be, when known, to make room at once.
  explicit Fingerprinter(size_t queries = 0) { ranks_.reserve(queries); }

  // rule: the query's rule id; line: its text as fingerprint_line gives
  // it; named: the word, tag, entity or character it names, or empty.
  Fingerprint next(std::string_view rule, std::string_view line, std::string_view named);

 private:
  // A copy of key that stays where it is while more are made.
  std::string_view keep(std::string_view key);

  std::unordered_map<std::string_view, int64_t> ranks_;  // queries seen of each rule, line and named text
  std::vector<std::unique_ptr<char[]>> blocks_;          // the keys of ranks_, a block of them at a time
  char *free_ = nullptr;                                 // the room left in the last block
  size_t room_ = 0;
  std::string key_;
};

}  // namespace scrutext::review

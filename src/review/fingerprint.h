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
#include <string>
#include <string_view>
#include <vector>

#include "review/digest.h"

namespace scrutext::review {

// The key of the fingerprint among a SARIF result's partialFingerprints;
// its version changes whenever the recipe does.
inline constexpr char kFingerprintKey[] = "scrutextQuery/v1";
// Its length: the first 12 bytes (96 bits) of a SHA-256 in base64url.
inline constexpr size_t kFingerprintBytes = 12;
inline constexpr size_t kFingerprintLength = kFingerprintBytes / 3 * 4;

// A fingerprint: its characters, kept without a heap of their own, since
// every query has one.
using Fingerprint = std::array<char, kFingerprintLength>;

inline std::string_view as_text(const Fingerprint &f) { return {f.data(), f.size()}; }

// Whether s could be a fingerprint: 16 characters of A-Z a-z 0-9 - _.
bool is_fingerprint(std::string_view s);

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

// The fingerprint of the first query of the text with this rule, line and
// named text: rank 1.
Fingerprint first_fingerprint(std::string_view rule, std::string_view line, std::string_view named);

// The fingerprints of one text's queries, given one after another in the
// order of the report.
class Fingerprinter {
 public:
  // rule: the query's rule id; line: its text as fingerprint_line gives
  // it; named: the word, tag, entity or character it names, or empty.
  Fingerprint next(std::string_view rule, std::string_view line, std::string_view named);

 private:
  // How many queries have been seen of each rule, line and named text, by
  // the fingerprint of the first of them (as good as the three to tell
  // them apart, and no copy of them kept): a table of open addressing in
  // one block, since every query looks in it, and the nodes of an
  // unordered_map would cost an allocation each.
  struct Seen {
    std::array<uint8_t, kFingerprintBytes> key{};
    int64_t count = 0;  // 0 for a free slot
  };
  // The count of the query with that fingerprint as the first, this one
  // counted: its rank.
  int64_t count(const Digest &first);
  // The slot of a key: its own, or the free one where it goes.
  Seen &slot(const uint8_t *key);
  void grow();

  std::vector<Seen> seen_ = std::vector<Seen>(1024);  // a power of 2
  size_t used_ = 0;
  std::string key_;  // the bytes hashed, made again for each query
};

}  // namespace scrutext::review

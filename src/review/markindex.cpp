#include "review/markindex.h"

#include <algorithm>
#include <unordered_set>

#include "core/check.h"
#include "input/cp1252.h"
#include "input/utf8decode.h"
#include "review/fingerprint.h"

namespace scrutext::review {

namespace {

// UTF-8 text in Windows-1252, or empty when it is ASCII already, is no
// valid UTF-8, or holds a character that the code page lacks.
std::string as_eight_bit(std::string_view text) {
  std::string out;
  bool wide = false;
  const auto *p = reinterpret_cast<const unsigned char *>(text.data());
  for (size_t k = 0; k < text.size();) {
    U8Char c = decode_utf8(p + k, text.size() - k);
    int b = c.valid ? cp1252_byte(c.cp) : -1;
    if (b < 0) return {};
    wide |= c.len > 1;
    out += static_cast<char>(b);
    k += c.len;
  }
  return wide ? out : std::string();
}

bool ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Whether line holds word as a word of its own: where an end of the word
// is a letter or digit, no letter or digit beside it (as in "teh" of
// "teeth"). Most lines that merely hold a short word are so let go
// without a hash.
bool holds_word(std::string_view line, std::string_view word) {
  for (size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
    size_t end = at + word.size();
    bool open_before = at == 0 || !ascii_alnum(word.front()) || !ascii_alnum(line[at - 1]);
    bool open_after = end == line.size() || !ascii_alnum(word.back()) || !ascii_alnum(line[end]);
    if (open_before && open_after) return true;
  }
  return false;
}

// Whether the mark was made of the first query of rule and word on the line it keeps.
bool made_of(std::string_view line, std::string_view rule, std::string_view word, const Mark &m) {
  return !line.empty() && holds_word(line, word) && as_text(first_fingerprint(rule, line, word)) == m.fingerprint;
}

// The longest run of bytes indexed: a word's own, where it is shorter.
constexpr size_t kRun = 3;

// The n bytes at k (n at most kRun) as one key, their number in its top byte.
uint32_t run_at(std::string_view s, size_t k, size_t n) {
  uint32_t key = static_cast<uint32_t>(n) << 24;
  for (size_t i = 0; i < n; i++) key |= static_cast<uint32_t>(static_cast<unsigned char>(s[k + i])) << (8 * i);
  return key;
}

}  // namespace

MarkIndex::MarkIndex(const std::vector<Mark> &marks) {
  for (const Mark &m : marks) add(m);
}

MarkIndex::MarkIndex(const std::vector<const Mark *> &marks) {
  for (const Mark *m : marks) add(*m);
}

void MarkIndex::add(const Mark &m) {
  by_fingerprint_.emplace(m.fingerprint, &m);
  uint32_t k = static_cast<uint32_t>(marks_.size());
  marks_.push_back({&m, as_eight_bit(m.text)});
  add_runs(m.text, k);
  add_runs(marks_.back().eight_bit, k);
}

void MarkIndex::add_runs(std::string_view text, uint32_t k) {
  for (size_t n = 1; n <= kRun; n++) {
    for (size_t at = 0; at + n <= text.size(); at++) {
      std::vector<uint32_t> &holding = by_run_[run_at(text, at, n)];
      if (holding.empty() || holding.back() != k) holding.push_back(k);
    }
  }
}

const std::vector<uint32_t> *MarkIndex::rarest_run(std::string_view word) const {
  size_t n = std::min(word.size(), kRun);
  const std::vector<uint32_t> *rarest = nullptr;
  for (size_t at = 0; at + n <= word.size(); at++) {
    auto it = by_run_.find(run_at(word, at, n));
    if (it == by_run_.end()) return nullptr;  // no mark's line holds the word
    if (rarest == nullptr || it->second.size() < rarest->size()) rarest = &it->second;
  }
  return rarest;
}

const Mark *MarkIndex::by_fingerprint(std::string_view fingerprint) const {
  auto it = by_fingerprint_.find(fingerprint);
  return it == by_fingerprint_.end() ? nullptr : it->second;
}

const Mark *MarkIndex::by_word(std::string_view rule, std::string_view word) const {
  const std::vector<uint32_t> *holding = word.empty() ? nullptr : rarest_run(word);
  if (holding == nullptr) return nullptr;
  std::string key = std::string(rule) + '\0' + std::string(word);
  auto asked = asked_.find(key);
  if (asked != asked_.end()) return asked->second;
  const Mark *found = nullptr;
  for (uint32_t k : *holding) {
    const WordMark &w = marks_[k];
    if (w.mark->rule != rule) continue;
    if (made_of(w.mark->text, rule, word, *w.mark) || made_of(w.eight_bit, rule, word, *w.mark)) {
      found = w.mark;
      break;
    }
  }
  asked_.emplace(std::move(key), found);
  return found;
}

const Mark *MarkIndex::find(const QueryKey &q) const {
  const Mark *m = by_fingerprint(q.fingerprint);
  return m != nullptr ? m : by_word(q.rule, q.word);
}

MarksFound find_marks(const std::vector<QueryKey> &queries, const ReviewFile &review) {
  MarksFound found;
  found.of_query.assign(queries.size(), nullptr);
  // By fingerprint first, so that a word's mark goes to the query it was
  // made of while that one stands; then the words among the marks left.
  std::unordered_map<std::string_view, const Mark *> by_fingerprint;
  for (const Mark &m : review.marks) by_fingerprint.emplace(m.fingerprint, &m);
  std::unordered_set<std::string_view> used;  // the fingerprints of the marks that judge a query
  for (size_t k = 0; k < queries.size(); k++) {
    auto it = by_fingerprint.find(queries[k].fingerprint);
    if (it == by_fingerprint.end()) continue;
    found.of_query[k] = it->second;
    used.insert(queries[k].fingerprint);
  }
  std::vector<const Mark *> left;
  for (const Mark &m : review.marks)
    if (used.count(m.fingerprint) == 0) left.push_back(&m);
  MarkIndex words(left);
  for (size_t k = 0; k < queries.size(); k++) {
    if (found.of_query[k] != nullptr || queries[k].word.empty() || left.empty()) continue;
    const Mark *m = words.by_word(queries[k].rule, queries[k].word);
    if (m != nullptr && used.insert(m->fingerprint).second) found.of_query[k] = m;
  }
  for (const Mark *m : left)
    if (used.count(m->fingerprint) == 0) found.unmatched.push_back(m);
  return found;
}

}  // namespace scrutext::review

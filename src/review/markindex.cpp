#include "review/markindex.h"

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

// Whether the mark was made of the first query of rule and word on the line it keeps.
bool made_of(const std::string &line, std::string_view rule, std::string_view word, const Mark &m) {
  return !line.empty() && line.find(word) != std::string::npos &&
         as_text(first_fingerprint(rule, line, word)) == m.fingerprint;
}

}  // namespace

bool remembered_word(std::string_view message) {
  std::string_view tail = kNotReportingDuplicates;
  return message.size() >= tail.size() && message.substr(message.size() - tail.size()) == tail;
}

MarkIndex::MarkIndex(const std::vector<Mark> &marks) {
  for (const Mark &m : marks) {
    by_fingerprint_.emplace(m.fingerprint, &m);
    by_rule_[m.rule].push_back({&m, m.text, as_eight_bit(m.text)});
  }
}

const Mark *MarkIndex::by_fingerprint(std::string_view fingerprint) const {
  auto it = by_fingerprint_.find(fingerprint);
  return it == by_fingerprint_.end() ? nullptr : it->second;
}

const Mark *MarkIndex::by_word(std::string_view rule, std::string_view word) const {
  auto it = by_rule_.find(rule);
  if (word.empty() || it == by_rule_.end()) return nullptr;
  for (const WordMark &w : it->second)
    if (made_of(w.text, rule, word, *w.mark) || made_of(w.eight_bit, rule, word, *w.mark)) return w.mark;
  return nullptr;
}

const Mark *MarkIndex::find(const QueryKey &q) const {
  const Mark *m = by_fingerprint(q.fingerprint);
  return m != nullptr ? m : by_word(q.rule, q.word);
}

MarksFound find_marks(const std::vector<QueryKey> &queries, const ReviewFile &review) {
  MarkIndex index(review.marks);
  MarksFound found;
  found.of_query.assign(queries.size(), nullptr);
  std::unordered_set<std::string_view> used;  // the fingerprints of the marks that judge a query
  // By fingerprint first, so that a word's mark goes to the query it was made of while that one stands.
  for (size_t k = 0; k < queries.size(); k++) {
    found.of_query[k] = index.by_fingerprint(queries[k].fingerprint);
    if (found.of_query[k] != nullptr) used.insert(queries[k].fingerprint);
  }
  for (size_t k = 0; k < queries.size(); k++) {
    if (found.of_query[k] != nullptr || queries[k].word.empty()) continue;
    const Mark *m = index.by_word(queries[k].rule, queries[k].word);
    if (m != nullptr && used.insert(m->fingerprint).second) found.of_query[k] = m;
  }
  for (const Mark &m : review.marks)
    if (used.count(m.fingerprint) == 0) found.unmatched.push_back(&m);
  return found;
}

}  // namespace scrutext::review

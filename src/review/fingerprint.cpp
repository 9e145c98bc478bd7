#include "review/fingerprint.h"

#include <algorithm>
#include <cstring>

#include "review/digest.h"

namespace scrutext::review {

namespace {

// The white space that collapses: space, tab, CR, LF, VT and FF, as a
// table, since every byte of a queried line is looked up.
struct SpaceTable {
  bool of[256] = {};
  SpaceTable() {
    for (int c : {32, 9, 13, 10, 11, 12}) of[c] = true;  // space, tab, CR, LF, VT, FF
  }
};
const SpaceTable kSpaces;

bool is_space(char c) { return kSpaces.of[static_cast<unsigned char>(c)]; }

// Whether s is as collapse_space leaves it, as nine lines of ten of a book
// are: no white space but single spaces between other bytes. Looked at
// without a branch on the text, which would be guessed wrong at almost
// every space, and this is done for every query.
bool is_collapsed(std::string_view s) {
  if (s.empty()) return true;
  auto tab_to_cr = [](char c) { return static_cast<unsigned char>(c - '\t') < 5 ? 1 : 0; };
  int bad = s.front() == ' ' || s.back() == ' ' || tab_to_cr(s.back()) ? 1 : 0;
  for (size_t k = 0; k + 1 < s.size(); k++) bad |= tab_to_cr(s[k]) | ((s[k] == ' ' ? 1 : 0) & (s[k + 1] == ' ' ? 1 : 0));
  return bad == 0;
}

// Appends s collapsed, as collapse_space gives it: each byte written,
// white space as a space, and the place moved on but for a space after a
// space, again without a branch on the text.
void append_collapsed(std::string &out, std::string_view s) {
  if (is_collapsed(s)) {
    out.append(s);
    return;
  }
  size_t at = out.size();
  out.resize(at + s.size());
  char *begin = out.data() + at, *to = begin;
  char last = ' ';  // as if after a space, so that none is kept at the start
  for (char c : s) {
    char d = is_space(c) ? ' ' : c;
    *to = d;
    to += d != ' ' || last != ' ' ? 1 : 0;
    last = d;
  }
  if (to != begin && to[-1] == ' ') to--;
  out.resize(static_cast<size_t>(to - out.data()));
}

}  // namespace

bool is_fingerprint(std::string_view s) {
  if (s.size() != kFingerprintLength) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  return true;
}

bool blank_line(std::string_view line) {
  for (char c : line)
    if (!is_space(c) && c != '-' && c != '.' && c != '*') return false;
  return true;
}

std::string collapse_space(std::string_view s) {
  std::string out;
  append_collapsed(out, s);
  return out;
}

std::string_view fingerprint_line(const TextLines &lines, int64_t n) {
  for (int64_t k = std::min(n, lines.count); k >= 1; k--) {
    std::string_view text = lines.line(k);
    if (!blank_line(text)) return text;
  }
  return {};
}

void Fingerprinter::grow() {
  std::vector<Seen> old(2 * seen_.size());
  old.swap(seen_);
  for (const Seen &s : old)
    if (s.count != 0) slot(s.key.data()) = s;
}

Fingerprinter::Seen &Fingerprinter::slot(const uint8_t *key) {
  uint64_t hash;  // the key's first bytes: a digest's are as good as any hash
  std::memcpy(&hash, key, sizeof hash);
  size_t mask = seen_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    Seen &s = seen_[at];
    if (s.count == 0 || std::equal(s.key.begin(), s.key.end(), key)) return s;
  }
}

int64_t Fingerprinter::count(const Digest &first) {
  if (2 * (used_ + 1) > seen_.size()) grow();  // never more than half full
  Seen &s = slot(first.data());
  if (s.count == 0) {
    std::copy_n(first.begin(), s.key.size(), s.key.begin());
    used_++;
  }
  return ++s.count;
}

namespace {

// The bytes hashed for the first query of a rule, line and named text:
// all but the rank's digit, which is last.
void first_key(std::string &key, std::string_view rule, std::string_view line, std::string_view named) {
  key.assign(rule);
  key += '\0';
  append_collapsed(key, line);
  key += '\0';
  append_collapsed(key, named);
  key += '\0';
  key += '1';
}

Fingerprint as_fingerprint(const Digest &d) {
  Fingerprint f;
  put_base64url(d, kFingerprintBytes, f.data());
  return f;
}

}  // namespace

Fingerprint first_fingerprint(std::string_view rule, std::string_view line, std::string_view named) {
  std::string key;
  first_key(key, rule, line, named);
  return as_fingerprint(sha256(key, kFingerprintBytes));
}

Fingerprint Fingerprinter::next(std::string_view rule, std::string_view line, std::string_view named) {
  // The fingerprint as the first of its three; then, for a later one, as it is.
  first_key(key_, rule, line, named);
  size_t rank_at = key_.size() - 1;
  Digest d = sha256(key_, kFingerprintBytes);
  int64_t rank = count(d);
  if (rank > 1) {
    key_.resize(rank_at);
    key_ += std::to_string(rank);
    d = sha256(key_, kFingerprintBytes);
  }
  return as_fingerprint(d);
}

}  // namespace scrutext::review

#include "review/fingerprint.h"

#include <algorithm>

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

// Whether s is as collapse_space leaves it: no white space but single
// spaces between other bytes, as in most lines of a book.
bool is_collapsed(std::string_view s) {
  if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return false;
  for (size_t k = 0; k < s.size(); k++) {
    char c = s[k];
    if (static_cast<unsigned char>(c) > ' ' || !is_space(c)) continue;
    if (c != ' ' || s[k + 1] == ' ') return false;  // not past the end: s does not end in a space
  }
  return true;
}

// Appends s collapsed, as collapse_space gives it.
void append_collapsed(std::string &out, std::string_view s) {
  if (is_collapsed(s)) {
    out.append(s);
    return;
  }
  bool gap = false, any = false;
  for (char c : s) {
    if (is_space(c)) {
      gap = any;
      continue;
    }
    if (gap) out += ' ';
    out += c;
    gap = false;
    any = true;
  }
}

constexpr size_t kBlockBytes = 1 << 16;

}  // namespace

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

std::string_view Fingerprinter::keep(std::string_view key) {
  if (room_ < key.size()) {
    room_ = std::max(kBlockBytes, key.size());
    blocks_.push_back(std::make_unique<char[]>(room_));
    free_ = blocks_.back().get();
  }
  std::copy(key.begin(), key.end(), free_);
  std::string_view kept(free_, key.size());
  free_ += key.size();
  room_ -= key.size();
  return kept;
}

Fingerprint Fingerprinter::next(std::string_view rule, std::string_view line, std::string_view named) {
  key_.assign(rule);
  key_ += '\0';
  append_collapsed(key_, line);
  key_ += '\0';
  append_collapsed(key_, named);
  auto seen = ranks_.find(key_);
  if (seen == ranks_.end()) seen = ranks_.emplace(keep(key_), 0).first;
  int64_t rank = ++seen->second;
  key_ += '\0';
  key_ += std::to_string(rank);
  Fingerprint f;
  sha256_hex(key_, kFingerprintDigits / 2, f.data());
  return f;
}

}  // namespace scrutext::review

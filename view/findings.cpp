#include "findings.h"

#include <charconv>

#include "core/messages.h"

namespace scrutext::view {

namespace {

std::string with_name(const char *text, const std::string &filename) {
  std::string s(text);
  size_t at = s.find("%s");
  return at == std::string::npos ? s : s.replace(at, 2, filename);
}

// Matches a message literal at text[at]: its %d and %ld take a number, and
// its last line end may be the end of the text. Returns the length
// matched, or 0; count gets the number.
size_t match(const char *lit, std::string_view text, size_t at, std::optional<int64_t> &count) {
  size_t k = at;
  for (const char *t = lit; *t != '\0'; t++) {
    if (*t == '%') {
      while (*t != 'd' && *t != '\0') t++;
      if (*t == '\0') return 0;
      int64_t v = 0;
      auto [end, ec] = std::from_chars(text.data() + k, text.data() + text.size(), v);
      if (ec != std::errc()) return 0;
      count = v;
      k = static_cast<size_t>(end - text.data());
    } else if (k < text.size() && text[k] == *t) {
      k++;
    } else if (!(*t == '\n' && t[1] == '\0' && k == text.size())) {
      return 0;
    }
  }
  return k - at;
}

// The lines of a message without the indentation, the arrow and the
// spaces at their ends.
std::string plain_lines(std::string_view s) {
  std::string out;
  while (!s.empty()) {
    size_t end = std::min(s.find('\n'), s.size());
    std::string_view l = s.substr(0, end);
    l.remove_prefix(std::min(l.find_first_not_of(' '), l.size()));
    if (l.substr(0, 3) == "-->") l.remove_prefix(3);
    l.remove_prefix(std::min(l.find_first_not_of(' '), l.size()));
    l = l.substr(0, l.find_last_not_of(' ') + 1);
    if (!l.empty()) out += out.empty() ? "" : "\n";
    out += l;
    s.remove_prefix(std::min(end + 1, s.size()));
  }
  return out;
}

// The findings' rules and the two refusals that the first pass writes among them.
bool match_any(std::string_view text, size_t at, Finding &f, size_t &len) {
  for (size_t r = 0; r < kNoteRuleCount + kRefusalRuleCount; r++) {
    const Rule &rule = r < kNoteRuleCount ? kNoteRules[r] : kRefusalRules[r - kNoteRuleCount];
    std::optional<int64_t> count;
    len = match(rule.text, text, at, count);
    if (len == 0) continue;
    f = {&rule, plain_lines(text.substr(at, len)), count};
    return true;
  }
  return false;
}

const Rule &refusal_rule(const char *literal) {
  for (size_t r = 0; r < kRefusalRuleCount; r++)
    if (kRefusalRules[r].text == literal) return kRefusalRules[r];
  return kRefusalRules[0];
}

}  // namespace

std::vector<Finding> read_findings(std::string_view head) {
  std::vector<Finding> out;
  for (size_t at = 0; at < head.size();) {
    if (head[at] == '\n') {
      at++;
      continue;
    }
    Finding f;
    size_t len = 0;
    if (match_any(head, at, f, len)) {
      out.push_back(std::move(f));
      at += len;
    } else {
      at = std::min(head.find('\n', at), head.size());
    }
  }
  return out;
}

Finding read_refusal(std::string_view report, std::string_view err, const std::string &filename) {
  for (const char *lit : {kCannotOpen, kCannotRead}) {
    std::string said = with_name(lit, filename);
    if (err.find(said) != std::string_view::npos || report.find(said) != std::string_view::npos)
      return {&refusal_rule(lit), said.substr(0, said.size() - 1), std::nullopt};
  }
  for (const Finding &f : read_findings(without_heading(report, filename)))
    if (f.rule->level == Level::error) return f;
  // A file that failed without a word of why: it could not be read.
  std::string said = with_name(kCannotRead, filename);
  return {&refusal_rule(kCannotRead), said.substr(0, said.size() - 1), std::nullopt};
}

std::string_view without_heading(std::string_view report, const std::string &filename) {
  std::string heading = with_name(kFileHeading, filename);
  if (report.substr(0, heading.size()) == heading) report.remove_prefix(heading.size());
  return report;
}

}  // namespace scrutext::view

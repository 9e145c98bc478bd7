#include "typeset.h"

#include <cstring>

#include "render.h"

namespace bench {

namespace {

struct Spelling {
  const char *plain;
  const char *accented;
};

// Names and loanwords of the story, always spelt the same way, as a book's
// are; the loanwords start with a plain letter, to take a capital.
const Spelling kSpellings[] = {
  {"Anne", "Anaïs"}, {"Clara", "Cécile"}, {"Lucy", "Zoë"}, {"Edmund", "François"},
  {"Eliza", "Hélène"}, {"Hale", "Białek"}, {"Wren", "Wróbel"},
  {"kitchen", "café"}, {"carriage", "calèche"}, {"strange", "naïve"}, {"wall", "façade"},
  {"business", "manœuvre"}, {"supper", "soirée"}, {"cottage", "château"},
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// The accented spelling of a word, capitalised as the word is, or the word
// itself.
std::string respelt(const std::string &word) {
  for (const Spelling &s : kSpellings) {
    if (word == s.plain) return s.accented;
    if (is_lower(s.plain[0]) && word[0] == s.plain[0] - 32 && word.compare(1, std::string::npos, s.plain + 1) == 0) {
      std::string capital = s.accented;
      capital[0] = static_cast<char>(capital[0] - 32);
      return capital;
    }
  }
  return word;
}

// Every word of the paragraph that has an accented spelling takes it.
std::string respell(const std::string &p) {
  std::string out;
  for (size_t k = 0; k < p.size();) {
    if (!is_letter(p[k])) {
      out += p[k++];
      continue;
    }
    size_t end = k;
    while (end < p.size() && (is_letter(p[end]) || p[end] == '\'')) end++;
    out += respelt(p.substr(k, end - k));
    k = end;
  }
  return out;
}

// Whether the full stop at k ends a sentence rather than a title such as Mr.
bool ends_sentence(const std::string &p, size_t k) {
  if (k + 1 < p.size() && p[k + 1] != ' ' && p[k + 1] != '"') return false;
  size_t start = k;
  while (start > 0 && is_letter(p[start - 1])) start--;
  const std::string word = p.substr(start, k - start);
  return word != "Mr" && word != "Mrs" && word != "Dr";
}

}  // namespace

std::string Typesetter::set(const std::string &paragraph) {
  std::string p = respell(paragraph);
  quote_a_word(p);
  return marks(p);
}

// Now and then a word is put in single quotes, as a word held up to be
// looked at.
void Typesetter::quote_a_word(std::string &p) {
  if (!rnd_.chance(80)) return;
  const size_t space = p.find(' ', rnd_.below(p.size()));
  if (space == std::string::npos) return;
  const size_t start = space + 1;
  size_t end = start;
  while (end < p.size() && is_lower(p[end])) end++;
  if (end - start < 3 || (end < p.size() && strchr(" ,;", p[end]) == nullptr)) return;
  p.insert(end, "’");
  p.insert(start, "‘");
}

// Quotes, apostrophes, dashes and some ellipses as a typesetter sets them.
std::string Typesetter::marks(const std::string &p) {
  std::string out;
  for (size_t k = 0; k < p.size(); k++) {
    const char c = p[k];
    if (c == '"') {
      out += k == 0 || p[k - 1] == ' ' ? "“" : "”";
    } else if (c == '\'') {
      out += "’";
    } else if (c == '-' && k + 1 < p.size() && p[k + 1] == '-') {
      out += "—";
      k++;
    } else if (c == '.' && ends_sentence(p, k) && rnd_.chance(60)) {
      out += "…";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> wrap_rendered(const std::string &paragraph, size_t width) {
  std::vector<std::string> lines(1);
  size_t used = 0;
  size_t spaces = 0;  // between the last word and the next; two after some full stops
  for (size_t start = 0; start <= paragraph.size();) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string::npos) end = paragraph.size();
    if (end == start && end < paragraph.size() && used > 0) {
      spaces++;
      start = end + 1;
      continue;
    }
    const std::string word = paragraph.substr(start, end - start);
    const size_t w = rendered_width(word);
    if (used > 0 && used + spaces + w > width) {
      lines.emplace_back();
      used = 0;
    }
    if (used > 0) {
      lines.back().append(spaces, ' ');
      used += spaces;
    }
    lines.back() += word;
    used += w;
    spaces = 1;
    start = end + 1;
  }
  return lines;
}

}  // namespace bench

#include "bookprose.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace bench {

namespace {

// The words that make up half of any English text, most frequent first.
const char *const kFunctionWords[] = {
  "the", "of", "and", "to", "a", "in", "he", "was", "that", "it", "his", "her", "I", "with", "as",
  "had", "for", "she", "you", "on", "at", "by", "not", "be", "but", "from", "they", "all", "this",
  "which", "were", "so", "one", "would", "there", "their", "an", "no", "been", "if", "or", "when",
  "what", "who", "them", "him", "said", "more", "could", "my", "into", "up", "out", "then", "now",
  "did", "do", "only", "some", "like", "little", "very", "upon", "about", "before", "over", "again",
  "than", "down", "after", "must", "well", "can", "may", "such", "how", "its", "any", "our", "these",
  "should", "where", "never", "other", "much", "shall", "himself", "herself", "through", "without",
  "while", "though", "me", "we", "us", "your", "are", "is", "have", "has", "will", "man", "time",
  "came", "went", "know", "old", "good", "great", "long", "day", "come", "see", "made", "way",
  "don't", "it's", "I'm", "o'clock", "can't", "won't", "didn't", "that's", "there's", "eyes",
  "hand", "house", "door", "night", "face", "thought", "looked", "saw", "heard", "let", "here",
  "just", "even", "own", "most", "too", "every", "first", "last", "nothing", "something", "why",
  // Words with a spelling of their own in the UTF-8 setting of the text.
  "kitchen", "carriage", "strange", "wall", "business", "supper", "cottage",
};

// Names, the main characters' first; those of the UTF-8 setting among them.
const char *const kFirstNames[] = {
  "Anne", "Hester", "Tobias", "Clara", "Edmund", "Lucy", "Eliza", "Margaret", "Robert", "Thomas",
};
const char *const kSurnames[] = {"Hale", "Wren", "Orme", "Marsh", "Vane"};
const char *const kTitles[] = {"Mr.", "Mrs.", "Dr.", "Miss", "Captain", "Lady", "Sir", "St."};

// Syllables: a consonant or two, a vowel, and now and then a closing
// consonant; the plain forms come more often than the clusters.
const char *const kOnsets[] = {
  "b", "c", "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "b", "c", "d",
  "f", "g", "h", "l", "m", "n", "p", "r", "s", "t", "w", "l", "m", "n", "r", "s", "t", "d", "b",
  "c", "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "bl",
  "br", "ch", "cl", "cr", "dr", "fl", "fr", "gl", "gr", "pl", "pr", "sh", "sl", "sp", "st", "th",
  "tr", "wh", "j", "qu", "y", "sm", "sn", "sw",
};
const char *const kNuclei[] = {
  "a", "e", "i", "o", "u", "a", "e", "i", "o", "e", "a", "e", "o", "i", "ea", "ee", "oo", "ou", "ai", "ie",
};
const char *const kCodas[] = {
  "n", "r", "s", "t", "l", "d", "m", "nd", "ng", "nt", "st", "ll", "ck", "rd", "rt", "th", "sh",
  "p", "g", "x", "ld", "ft", "ss", "nk",
};
const char *const kSuffixes[] = {"s", "ed", "ing", "ly", "er", "ness", "ful", "est", "s", "ed"};

template <size_t N>
const char *pick(Random &rnd, const char *const (&list)[N]) {
  return list[rnd.below(N)];
}

// Word pairs that a checker queries as confusions of he and be, which a
// printed book has only by mistake.
bool confusable(const std::string &prev, const std::string &next) {
  return (prev == "to" && next == "he") || (prev == "is" && next == "be") || (prev == "was" && next == "be") ||
         (prev == "be" && (next == "was" || next == "is"));
}

bool contains(const std::string &w, const char *part) { return w.find(part) != std::string::npos; }

// Whether a made-up word has the letter shapes that a checker queries as a
// likely typing or scanning error; the vocabulary has none of them, so that
// the text's word queries are the ones put in on purpose.
bool looks_mistyped(const std::string &w) {
  const size_t n = w.size();
  if (n < 2) return true;
  for (const char *start : {"hl", "hr", "tl", "tn", "rn"})
    if (w.compare(0, 2, start) == 0) return true;
  if (w[1] == 'b' && strchr("cstw", w[0]) != nullptr) return true;
  if (w[n - 1] == 'b' && strchr("cgpst", w[n - 2]) != nullptr) return true;
  for (const char *part : {"gbt", "pbt", "tbs", "mrn", "ahle", "tbe", "ii"})
    if (contains(w, part)) return true;
  size_t vowels = 0, consonants = 0;
  for (char c : w) {
    if (c == 'y') vowels++, consonants++;
    else if (strchr("aeiou", c) != nullptr) vowels++;
    else consonants++;
  }
  return vowels == 0 || consonants == 0;
}

std::string syllables(Random &rnd, int count) {
  std::string w;
  for (int k = 0; k < count; k++) {
    if (k > 0 || !rnd.chance(200)) w += pick(rnd, kOnsets);
    w += pick(rnd, kNuclei);
    if (rnd.chance(k + 1 == count ? 550 : 150)) w += pick(rnd, kCodas);
  }
  return w;
}

std::string capitalised(std::string w) {
  if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 32);
  return w;
}

// Running sums of the weights 2^32 / (rank + 3), in integers so that every
// machine draws the same words.
std::vector<uint64_t> zipf_weights(size_t n) {
  std::vector<uint64_t> sums(n);
  uint64_t sum = 0;
  for (size_t r = 0; r < n; r++) sums[r] = sum += (uint64_t{1} << 32) / (r + 3);
  return sums;
}

size_t draw(Random &rnd, const std::vector<uint64_t> &sums) {
  const uint64_t x = rnd.next() % sums.back();
  return static_cast<size_t>(std::upper_bound(sums.begin(), sums.end(), x) - sums.begin());
}

// Scanning and typing errors, abbreviations without vowels and words of
// dialect: more different words than a checker's memory of queried words
// holds, as in a long book.
const char *const kQueriedWords[] = {
  "tbe", "tbat", "witb", "wbich", "bave", "bim", "bis", "hecause", "hefore", "arn", "teh", "adn",
  "hlow", "rnay", "rnore", "tlie", "tnat", "cbild", "ahle", "wbere", "sbe", "tbey", "tbem", "bere",
  "Wm", "Chas", "Thos", "Jno", "Pl", "Bk", "Gr", "Ch", "Wm", "Thos", "Pl", "hw", "nk", "sp", "ng",
  "t'", "th'", "l", "s", "Mlle", "Mme", "Messrs", "gbt", "notbing", "sometbing", "witbout",
  "numher", "memher", "puhlic", "prohlem", "perbaps", "bebind", "balf", "bouse", "bowever",
  "mrn", "aa", "ee", "dcc", "tbis", "frorn", "sarne", "tirne", "corne", "horne", "narne",
};
const char *const kDigitWords[] = {"8vo", "4to", "12mo", "16mo", "F3", "2nd", "3d", "1st", "4th", "A1"};
const char *const kNumbered[] = {"No. 1", "Vol. 1", "Plate 1", "Fig. 1", "page 1", "Book 1", "Act 1", "0"};

}  // namespace

const Vocabulary &Vocabulary::shared() {
  static const Vocabulary vocabulary;
  return vocabulary;
}

Vocabulary::Vocabulary() {
  Random rnd(0x626f6f6b766f6361ull);  // the same words for every seed of the text
  std::unordered_set<std::string> seen;
  for (const char *w : kFunctionWords)
    if (seen.insert(w).second) words_.push_back(w);
  const size_t goal = 40000;
  while (words_.size() < goal) {
    const size_t r = rnd.below(100);
    std::string w = syllables(rnd, r < 40 ? 1 : r < 90 ? 2 : r < 99 ? 3 : 4);
    if (rnd.chance(250)) w += pick(rnd, kSuffixes);
    if (w.size() < 3 || w.size() > 14 || looks_mistyped(w) || !seen.insert(w).second) continue;
    words_.push_back(w);
  }
  word_weights_ = zipf_weights(words_.size());

  for (const char *n : kFirstNames) names_.push_back(n);
  for (const char *n : kSurnames) names_.push_back(n);
  while (names_.size() < 600) {
    std::string n = capitalised(syllables(rnd, 2 + static_cast<int>(rnd.below(2))));
    if (rnd.chance(40)) n = (rnd.chance(500) ? "Mc" : "Mac") + n;  // a capital after Mc is in order
    if (n.size() < 4 || looks_mistyped(std::string(1, static_cast<char>(n[0] + 32)) + n.substr(1))) continue;
    if (!seen.insert(n).second) continue;
    names_.push_back(n);
  }
  name_weights_ = zipf_weights(names_.size());
}

const std::string &Vocabulary::word(Random &rnd) const { return words_[draw(rnd, word_weights_)]; }
const std::string &Vocabulary::name(Random &rnd) const { return names_[draw(rnd, name_weights_)]; }

std::string BookVoice::speaker() {
  if (rnd_.chance(150)) return std::string(pick(rnd_, kTitles)) + " " + vocab_.name(rnd_);
  return vocab_.name(rnd_);
}

std::string BookVoice::sentence(bool capital) {
  std::string s;
  const size_t words = 3 + rnd_.below(10) + rnd_.below(10) + rnd_.below(8);
  size_t close_bracket = 0;  // the word after which an aside ends
  std::string previous;
  for (size_t k = 0; k < words; k++) {
    std::string w;
    if (rnd_.chance(30)) {
      w = speaker();
      if (rnd_.chance(120)) w += "'s";
    } else if (rnd_.chance(6)) {
      w = std::to_string(rnd_.chance(500) ? 1600 + rnd_.below(320) : 2 + rnd_.below(500));
    } else {
      do w = vocab_.word(rnd_);
      while (confusable(previous, w));
      if (rnd_.chance(15) && w.size() > 3) {  // a compound of two words of content
        std::string second;
        do second = vocab_.word(rnd_);
        while (second.size() < 4);
        w += "-" + second;
      }
      if (rnd_.chance(4)) w = "_" + w + "_";
    }
    if (k == 0 && capital) w = capitalised(w);
    if (k > 0) {
      if (rnd_.chance(12)) {
        s += "--";
      } else {
        s += ' ';
        if (close_bracket == 0 && k + 3 < words && rnd_.chance(8)) {
          s += '(';
          close_bracket = k + 1 + rnd_.below(4);
        }
      }
    }
    s += w;
    previous = w;
    if (close_bracket != 0 && k == close_bracket) s += ')';
    if (k + 1 < words) {
      const size_t mark = rnd_.below(1000);
      if (mark < 75) s += ',';
      else if (mark < 81) s += ';';
      else if (mark < 83) s += ':';
    }
  }
  if (close_bracket >= words) s += ')';
  const size_t end = rnd_.below(1000);
  s += end < 840 ? "." : end < 920 ? "?" : end < 975 ? "!" : "...";
  return s;
}

std::string BookVoice::narrative() {
  std::string p;
  for (size_t n = 1 + rnd_.below(4) + rnd_.below(4); n > 0; n--) {
    if (!p.empty()) p += rnd_.chance(900) ? "  " : " ";  // two spaces after a full stop, in older texts
    p += sentence(true);
  }
  return p;
}

std::string BookVoice::dialogue() {
  std::string said = sentence(true);
  const char *verbs[] = {"said", "asked", "cried", "answered", "replied", "whispered", "went on"};
  if (said.size() > 3 && said.compare(said.size() - 3, 3, "...") == 0) said.resize(said.size() - 3);
  if (said.back() == '.') said.back() = ',';
  else if (strchr("?!", said.back()) == nullptr) said += ',';
  std::string p;
  switch (rnd_.below(4)) {
    case 0: p = "\"" + said + "\" " + verbs[rnd_.below(7)] + " " + speaker() + "."; break;
    case 1: p = speaker() + " " + verbs[rnd_.below(7)] + ", \"" + sentence(true) + "\""; break;
    case 2: p = "\"" + sentence(true) + "\""; break;
    default:
      p = "\"" + said + "\" " + verbs[rnd_.below(7)] + " " + speaker() + "; \"" + sentence(false) + "\"";
  }
  if (rnd_.chance(400)) p += " " + narrative();
  if (rnd_.chance(60)) {  // a word held up in single quotes
    const size_t space = p.find(' ', rnd_.below(p.size()));
    if (space != std::string::npos && space + 1 < p.size() && p[space + 1] >= 'a' && p[space + 1] <= 'z') {
      const size_t end = p.find_first_of(" ,;.?!\"", space + 1);
      if (end != std::string::npos) {
        p.insert(end, "'");
        p.insert(space + 1, "'");
      }
    }
  }
  return p;
}

namespace {

// A random space of the paragraph, or npos.
size_t some_space(const std::string &p, Random &rnd) {
  if (p.empty()) return std::string::npos;
  size_t k = p.find(' ', rnd.below(p.size()));
  if (k == std::string::npos) k = p.rfind(' ');
  return k;
}

}  // namespace

// What draws a query in a real book, each with its chance per paragraph.
void BookVoice::add_features(std::string &p) {
  size_t k;
  if (rnd_.chance(80) && (k = some_space(p, rnd_)) != std::string::npos && k > 0 && p[k - 1] >= 'a') {
    // A footnote mark against its word; the note follows the paragraph.
    const std::string number = std::to_string(++footnotes_ % 40 + 1);
    p.insert(k, "[" + number + "]");
    pending_.push_back("[Footnote " + number + ": " + sentence(true) + "]");
  }
  if (rnd_.chance(60) && (k = some_space(p, rnd_)) != std::string::npos)
    p.insert(k, std::string(" ") + pick(rnd_, kQueriedWords));
  if (rnd_.chance(100) && (k = some_space(p, rnd_)) != std::string::npos) {
    // A word misread by the scanner: h as b, m as rn, as a checker can tell.
    std::string w = vocab_.word(rnd_);
    const size_t h = w.find('h'), m = w.find('m');
    if (h != std::string::npos) w[h] = 'b';
    else if (m != std::string::npos) w.replace(m, 1, "rn");
    if (looks_mistyped(w)) p.insert(k, " " + w);
  }
  if (rnd_.chance(35) && (k = some_space(p, rnd_)) != std::string::npos)
    p.insert(k, std::string(" in ") + pick(rnd_, kNumbered));
  if (rnd_.chance(60) && (k = p.find(". ", rnd_.below(p.size()))) != std::string::npos) {
    size_t next = k + 1;
    while (next < p.size() && p[next] == ' ') next++;
    if (next < p.size() && p[next] >= 'A' && p[next] <= 'Z') p.erase(k + 1, next - k - 1);  // run together, as scanned
  }
  if (rnd_.chance(60) && (k = p.find(" (")) != std::string::npos) p.erase(k, 1);  // an aside against its word
  if (rnd_.chance(30) && (k = some_space(p, rnd_)) != std::string::npos)
    p.insert(k + 1, rnd_.chance(500) ? "a) " : "2) ");  // an item of a list whose first stood elsewhere
  if (rnd_.chance(30) && !p.empty() && strchr(".?!", p.back()) != nullptr) p.pop_back();  // a caption
  if (rnd_.chance(20) && p[0] >= 'A' && p[0] <= 'Z' && p[1] >= 'a') p[0] = static_cast<char>(p[0] + 32);
  if (rnd_.chance(10) && (k = some_space(p, rnd_)) != std::string::npos)
    p.insert(k, std::string(" ") + pick(rnd_, kDigitWords));
  if (rnd_.chance(20) && (k = some_space(p, rnd_)) != std::string::npos)
    p.insert(k, " De" + vocab_.name(rnd_));  // a capital inside a name
  if (rnd_.chance(12) && (k = some_space(p, rnd_)) != std::string::npos) p.replace(k, 1, " - ");
  if (rnd_.chance(10) && (k = some_space(p, rnd_)) != std::string::npos) p.replace(k, 1, " -- ");
  if (rnd_.chance(10) && (k = some_space(p, rnd_)) != std::string::npos && k > 0 && p[k - 1] >= 'a')
    p.insert(k, "*");
  if (rnd_.chance(10) && (k = p.find('"')) != std::string::npos && k + 1 < p.size() && p[k + 1] != ' ')
    p.insert(k + 1, " ");
  if (rnd_.chance(6) && (k = p.find(',')) != std::string::npos) p.insert(k, ",");
  if (rnd_.chance(5) && (k = p.rfind('"')) != std::string::npos && k > 0) p.erase(k, 1);
  if (rnd_.chance(4) && (k = some_space(p, rnd_)) != std::string::npos) p.insert(k, " & Son");
  if (rnd_.chance(1) && (k = some_space(p, rnd_)) != std::string::npos) p.insert(k, " to he");
}

std::string BookVoice::paragraph() {
  if (!pending_.empty()) {
    std::string note = pending_.back();
    pending_.pop_back();
    return note;
  }
  if (rnd_.chance(5)) return "*       *       *       *       *";
  std::string p = rnd_.chance(380) ? dialogue() : narrative();
  add_features(p);
  return p;
}

}  // namespace bench

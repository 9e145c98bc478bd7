/*
 * Makes pseudo-random English-like text by drawing words from weighted lists. Sentences are built
 * word by word, each draw checked against the word before, and paragraphs join sentences or frame
 * them as speech; with a BookVoice the paragraph comes from there instead. Every choice draws on
 * the one generator in rnd_, so adding, dropping or reordering a draw changes all the text after
 * it. wrap then cuts a finished paragraph into lines.
 */
#include "prose.h"

#include <cstring>

#include "bookprose.h"

namespace bench {

// Only the addition changes the state; the shifts and multiplications mix a copy for the result.
// The added constant is odd, so the state passes through all 2^64 values before it repeats.
uint64_t Random::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

namespace {

// The words that make up most of any English text.
const char *const kCommon[] = {
  "the", "the", "the", "the", "of", "of", "of", "and", "and", "and", "to", "to", "a", "a", "in",
  "in", "he", "was", "was", "that", "it", "his", "her", "with", "as", "had", "for", "she", "on",
  "at", "by", "not", "be", "but", "from", "they", "all", "this", "which", "were", "you", "so",
  "one", "would", "there", "their", "an", "no", "been", "if", "or", "when", "what", "who", "them",
  "more", "could", "my", "into", "up", "out", "then", "now", "did", "do", "only", "some", "like",
  "little", "very", "upon", "about", "before", "over", "again", "than", "down", "after", "must",
  "well", "can", "may", "such", "how", "its", "any", "our", "these", "should", "where", "never",
  "other", "much", "shall", "himself", "herself", "through", "without", "while", "though",
};

// Nouns, verbs, adjectives and adverbs of a story.
const char *const kContent[] = {
  "house", "door", "window", "garden", "road", "river", "town", "church", "market", "harbour",
  "ship", "boat", "lamp", "light", "evening", "morning", "night", "day", "year", "hour", "time",
  "hand", "face", "eyes", "voice", "heart", "head", "letter", "book", "table", "chair", "fire",
  "room", "stair", "wall", "field", "hill", "wood", "tree", "stone", "bridge", "water", "sea",
  "wind", "rain", "snow", "sky", "sun", "moon", "star", "father", "mother", "brother", "sister",
  "friend", "stranger", "master", "servant", "doctor", "captain", "child", "woman", "man",
  "people", "money", "bread", "coat", "hat", "horse", "dog", "bird", "question", "answer",
  "silence", "moment", "story", "truth", "reason", "matter", "business", "news", "world", "life",
  "said", "went", "came", "looked", "turned", "walked", "stood", "sat", "knew", "thought", "felt",
  "saw", "heard", "took", "gave", "found", "kept", "left", "brought", "asked", "answered",
  "smiled", "laughed", "waited", "watched", "opened", "closed", "carried", "followed", "called",
  "began", "seemed", "remembered", "wondered", "believed", "listened", "whispered", "hurried",
  "old", "young", "long", "short", "great", "small", "good", "bad", "dark", "bright", "cold",
  "warm", "quiet", "strange", "tired", "happy", "sorry", "certain", "poor", "rich", "grey",
  "green", "white", "black", "brown", "heavy", "narrow", "empty", "gentle", "careful", "sudden",
  "slowly", "quickly", "softly", "almost", "always", "perhaps", "already", "indeed", "together",
  "nothing", "something", "everything", "anyone", "nobody", "nearly", "suddenly", "presently",
  "don't", "couldn't", "wouldn't", "it's", "I'm", "o'clock", "twenty", "forty-one", "half-past",
  "lantern", "ladder", "oil", "pier", "quay", "gulls", "chimney", "kitchen", "supper", "candle",
  "parlour", "cottage", "village", "carriage", "journey", "promise", "memory", "shadow", "corner",
};

// An entry may hold a space and a full stop, yet sentence() counts it as one word; wrap may still
// break a line inside it.
const char *const kNames[] = {
  "Anne", "Tobias", "Margaret", "Hester", "Edmund", "Clara", "Robert", "Lucy", "Thomas", "Eliza",
  "Mr. Wren", "Mrs. Hale", "Captain Orme", "Dr. Marsh", "Jane", "William", "Harriet", "George",
};

const char *const kSpeech[] = {"said", "asked", "cried", "answered", "replied", "whispered"};

const char *const kTitleWords[] = {
  "THE", "LAST", "LAMP", "ON", "QUAY", "OLD", "MILL", "A", "LETTER", "FROM", "SEA", "IN",
  "WHICH", "NOBODY", "COMES", "HOME", "STRANGER", "WINTER", "ROAD", "NIGHT", "HARBOUR", "LIGHT",
};

// N comes from the array itself, so a list can grow without other changes. A repeated entry is
// drawn more often: "the" stands four times in kCommon.
template <size_t N>
const char *pick(Random &rnd, const char *const (&list)[N]) {
  return list[rnd.below(N)];
}

// Compares the text, not the pointers, since equal words may sit at different addresses.
bool same(const char *a, const char *b) { return strcmp(a, b) == 0; }

// Word pairs that a proof-reader would query as he/be confusions.
bool confusable(const char *prev, const char *next) {
  return (same(prev, "to") && same(next, "he")) || (same(prev, "is") && same(next, "be")) ||
         (same(prev, "was") && same(next, "be")) || (same(prev, "be") && same(next, "was"));
}

}  // namespace

// book_ is handed rnd_, so rnd_ must stay declared before it in the class; members are initialised
// in that order.
Prose::Prose(uint64_t seed, ProseStyle style)
    : rnd_(seed), style_(style), book_(style.book ? std::make_unique<BookVoice>(rnd_) : nullptr) {}

// Defined here, where bookprose.h has been included, because the unique_ptr needs the complete
// BookVoice to delete it.
Prose::~Prose() = default;

// Draws again until the word neither repeats prev nor forms a confusable pair with it, so the
// number of draws varies. A null prev, at the start of a sentence, accepts the first word.
const char *Prose::word_after(const char *prev) {
  for (;;) {
    const char *w = rnd_.chance(550) ? pick(rnd_, kCommon) : pick(rnd_, kContent);
    if (prev == nullptr || (!confusable(prev, w) && !same(prev, w))) return w;
  }
}

// One vowel of a word written as an accented Windows-1252 letter; words
// with a single vowel keep it plain, as most words of a French text do.
std::string Prose::accented(const std::string &word) {
  static const struct { char plain; const char *forms; } kAccents[] = {
    {'a', "\xe0\xe2\xe4"}, {'e', "\xe9\xe8\xea\xeb"}, {'i', "\xee\xef"}, {'o', "\xf4\xf6"},
    {'u', "\xfb\xfc\xf9"}};
  // At a rate of 0 the test stops before chance(), so plain text uses up no random number here.
  if (style_.accent_per_mille == 0 || !rnd_.chance(style_.accent_per_mille)) return word;
  std::vector<size_t> vowels;
  for (size_t k = 0; k < word.size(); k++)
    if (strchr("aeiou", word[k]) != nullptr) vowels.push_back(k);
  if (vowels.size() < 2) return word;
  std::string out = word;
  char &c = out[vowels[rnd_.below(vowels.size())]];
  for (const auto &a : kAccents)
    if (c == a.plain) {
      // Each form is a single byte, so strlen gives the number of forms and the word keeps its
      // length.
      c = a.forms[rnd_.below(strlen(a.forms))];
      break;
    }
  return out;
}

std::string Prose::sentence(bool capital) {
  std::string s;
  // Gives 5 to 20 words, as below(16) returns 0 to 15.
  const size_t words = 5 + rnd_.below(16);
  const char *prev = nullptr;
  for (size_t k = 0; k < words; k++) {
    const char *w = k == 0 && rnd_.chance(120) ? pick(rnd_, kNames) : word_after(prev);
    std::string word = accented(w);
    // An accented first letter lies outside a to z and stays as it is; "the" becomes "The" by
    // taking 32 from its first byte.
    if (k == 0 && capital && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
    if (k > 0) s += rnd_.chance(8) ? "--" : " ";
    s += word;
    // The last word is left out, so a comma or semicolon never stands right before the end mark.
    if (k + 1 < words && rnd_.chance(70)) s += rnd_.chance(850) ? "," : ";";
    // Keeps the plain word, not its accented form, because word_after compares against the plain
    // lists.
    prev = w;
  }
  const size_t end = rnd_.below(100);
  // Out of 100 values, 86 give a full stop, 9 a question mark and 5 an exclamation mark.
  s += end < 86 ? "." : end < 95 ? "?" : "!";
  return s;
}

std::string Prose::paragraph() {
  if (book_) return book_->paragraph();
  std::string p;
  if (style_.dialogue && rnd_.chance(300)) {
    std::string said = sentence(true);
    // Only a full stop turns into a comma before the speech verb; a question or exclamation mark
    // stays.
    said.back() = said.back() == '.' ? ',' : said.back();
    p = "\"" + said + "\" " + pick(rnd_, kSpeech) + " " + pick(rnd_, kNames) + ".";
    if (rnd_.chance(600)) p += " \"" + sentence(true) + "\"";
    return p;
  }
  // Both bounds count: the default 2 and 8 give a span of 7, so n runs from 2 to 8. max_sentences
  // must not be below min_sentences, as below() needs a positive number.
  const int span = style_.max_sentences - style_.min_sentences + 1;
  const int n = style_.min_sentences + static_cast<int>(rnd_.below(static_cast<size_t>(span)));
  for (int k = 0; k < n; k++) {
    if (k > 0) p += " ";
    p += sentence(true);
  }
  return p;
}

std::string Prose::chapter_heading(int number) { return "CHAPTER " + roman(number) + "."; }

std::string Prose::chapter_title() {
  std::string t = pick(rnd_, kTitleWords);
  for (size_t k = 1 + rnd_.below(4); k > 0; k--) t += std::string(" ") + pick(rnd_, kTitleWords);
  return t;
}

std::vector<std::string> wrap(const std::string &paragraph, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (paragraph.size() - start > width) {
    // The search starts at start + width, one past the last character that fits, so a line may
    // fill the width exactly: "hello world" at width 5 gives "hello" and "world".
    size_t cut = paragraph.rfind(' ', start + width);
    // No space lies within reach, so the word is longer than the width; it is cut at the next
    // space and its line runs over.
    if (cut == std::string::npos || cut <= start) cut = paragraph.find(' ', start + width);
    if (cut == std::string::npos) break;
    // Two spaces after a full stop stay at neither end of a line.
    size_t end = cut;
    while (end > start && paragraph[end - 1] == ' ') end--;
    lines.push_back(paragraph.substr(start, end - start));
    start = cut + 1;
    while (start < paragraph.size() && paragraph[start] == ' ') start++;
  }
  // The rest fits, or has no space left to cut at. An empty paragraph therefore still gives one
  // empty line.
  lines.push_back(paragraph.substr(start));
  return lines;
}

std::string roman(int n) {
  static const struct { int value; const char *digits; } kRoman[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
  std::string s;
  for (const auto &r : kRoman)
    for (; n >= r.value; n -= r.value) s += r.digits;
  return s;
}

}  // namespace bench

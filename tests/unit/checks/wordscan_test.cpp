/*
 * Tests how a line is cut into words and how single words are judged. getaword cuts character by
 * character and is held to written results, while WordWalk works on the bits of a classified line
 * and is held to getaword, first on chosen lines and then on many generated ones. A change to the
 * cutting rules must therefore be made in both. The remaining tests hold holds_digit, matchword
 * and mixdigit to tables of cases and to loops over lengths and bytes.
 */
#include "checks/wordscan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "input/linebits.h"

using namespace scrutext;

namespace {

// Every word of a line, walked the way the word checks walk it.
std::vector<std::string> words_of(const std::string &line) {
  std::vector<std::string> words;
  // Room for the longest word, 50 characters, and its NUL.
  char word[51];
  const char *s = line.c_str();
  while (*s != '\0') {
    s = getaword(s, word);
    // After the last word there may be only blanks or marks left, for which getaword gives an
    // empty word that is not counted.
    if (word[0] != '\0') words.push_back(word);
  }
  return words;
}

using Words = std::vector<std::string>;

// Every word of a line as the bit walk finds it.
Words walked_words(const std::string &line) {
  // The buffer is static and not cleared, so past the NUL it may hold bytes of an earlier, longer
  // line, which must not change the result. A line may have at most kMaxLen characters.
  static char buf[LineBits::kMaxLen + 16];
  memcpy(buf, line.c_str(), line.size() + 1);
  LineBits bits;
  bits.classify(buf, static_cast<int>(line.size()));
  WordWalk walk(bits, buf);
  Words words;
  const char *word = nullptr;
  // The length marks the word's end, so no NUL is needed after it.
  size_t len = 0;
  while (walk.next(&word, &len)) words.emplace_back(word, len);
  return words;
}

// A small generator of the same lines in every run.
class Lines {
 public:
  // The length is 0 to maxlen, both included, so empty lines occur too.
  std::string next(const std::string &alphabet, size_t maxlen) {
    std::string line(pick(maxlen + 1), ' ');
    for (char &c : line) c = alphabet[pick(alphabet.size())];
    return line;
  }

 private:
  // The low bits of such a generator repeat after few steps, so the upper 31 are used. n must not
  // be 0, so an alphabet needs at least one character.
  size_t pick(size_t n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<size_t>(state_ >> 33) % n;
  }
  uint64_t state_ = 1;
};

}  // namespace

TEST(GetAWord, CutsTheLineIntoWords) {
  struct Case {
    const char *line;
    Words words;
  };
  // A stop or comma between two digits makes the run a number, which keeps its marks even at the
  // end: "1,000." stays whole, but "10." gives "10", and "10,.5" falls apart. Apostrophes are
  // dropped before a word and kept inside or after it. The byte E9 is a letter and D7 is not. The
  // literal is split before "b" because the hex escape would otherwise take it in.
  const Case cases[] = {
    {"1,000. dollars", {"1,000.", "dollars"}},
    {"5.Then", {"5", "Then"}},
    {"1.a", {"1", "a"}},
    {"10,.5", {"10", "5"}},
    {"3.14159,x", {"3.14159,x"}},
    {"don't 'tis", {"don't", "tis"}},
    {"''tis dogs' rock'n'roll", {"tis", "dogs'", "rock'n'roll"}},
    {"A.B.C.", {"A", "B", "C"}},
    {"10.", {"10"}},
    {"2.5cm long", {"2.5cm", "long"}},
    {"1,000's", {"1,000", "s"}},
    {",5 and 5,", {"5", "and", "5"}},
    {"well-known (so) \"he\" said", {"well", "known", "so", "he", "said"}},
    {"caf\xe9 a\xd7" "b", {"caf\xe9", "a", "b"}},
    {"  spaced   out  ", {"spaced", "out"}},
  };
  for (const Case &c : cases) EXPECT_EQ(words_of(c.line), c.words) << c.line;
}

TEST(GetAWord, ReturnsThePositionAfterTheWord) {
  const char line[] = "  abc, def";
  char word[51];
  const char *s = getaword(line, word);
  EXPECT_STREQ(word, "abc");
  // The position is just after the word, on the comma. The next call skips the comma and the blank
  // itself.
  EXPECT_EQ(s, line + 5);
  s = getaword(s, word);
  EXPECT_STREQ(word, "def");
  EXPECT_EQ(s, line + 10);
}

TEST(GetAWord, NoLetterOrDigitGivesTheEmptyWordAtTheEnd) {
  for (const char *line : {"--- ... ---", "", "''' \"", " \xd7 "}) {
    // Filled beforehand, to show that the empty word is really written.
    char word[51] = "junk";
    const char *s = getaword(line, word);
    EXPECT_STREQ(word, "") << line;
    EXPECT_EQ(*s, '\0') << line;
    // Reaching the end matters to callers that loop until the NUL, as words_of does.
    EXPECT_EQ(s, line + std::string(line).size()) << line;
  }
}

TEST(GetAWord, ARunOf60LettersGivesWordsOf50And10) {
  const std::string run(60, 'q');
  EXPECT_EQ(words_of(run), (Words{std::string(50, 'q'), std::string(10, 'q')}));
  EXPECT_EQ(words_of(std::string(50, 'q')), Words{std::string(50, 'q')});
  EXPECT_EQ(words_of(std::string(51, 'q')), (Words{std::string(50, 'q'), "q"}));
  EXPECT_EQ(words_of(std::string(100, 'q')), (Words{std::string(50, 'q'), std::string(50, 'q')}));
}

TEST(GetAWord, ANumberIsTestedOnItsRunAsCutAt50) {
  // 47 letters and 1.5 fit in 50: one number word.
  const std::string fits = std::string(47, 'a') + "1.5";
  EXPECT_EQ(words_of(fits), Words{fits});
  // With 48 letters the cut falls after "1.", so the run holds no number;
  // the ordinary word stops at the stop and 5 is a word of its own.
  const std::string cut = std::string(48, 'a') + "1.5";
  EXPECT_EQ(words_of(cut), (Words{std::string(48, 'a') + "1", "5"}));
  // A number run longer than 50 goes on as a new word.
  const std::string longnum = "1.5" + std::string(50, 'x');
  // The first word takes "1.5" and 47 of the 50 letters, which leaves "xxx".
  EXPECT_EQ(words_of(longnum), (Words{"1.5" + std::string(47, 'x'), "xxx"}));
}

TEST(GetAWord, ApostrophesCountTowardsThe50) {
  const std::string w = std::string(25, 'o') + std::string(25, '\'') + "x";
  // The 25 letters and 25 apostrophes fill the word, so the x starts a new one.
  EXPECT_EQ(words_of(w), (Words{std::string(25, 'o') + std::string(25, '\''), "x"}));
}

TEST(WordWalk, CutsAsGetAWordDoes) {
  const std::string q50(50, 'q');
  // Many of these lines put a word or a number across place 64, where one word of bits ends and
  // the next begins: after 62 blanks, "abcd" fills places 62 to 65. Others run to the limit of 50
  // characters or past it.
  const std::vector<std::string> lines = {
      "", "a", " a ", "1,000. dollars", "5.Then", "10,.5", "3.14159,x", "don't 'tis", "dogs' rock'n'roll",
      "A.B.C.", "1,000's", ",5 and 5,", "caf\xe9 a\xd7" "b", q50, q50 + "q", q50 + q50 + "qq",
      std::string(63, ' ') + "ab cd", std::string(62, ' ') + "abcd", std::string(64, 'x'),
      std::string(64, ' ') + "x", std::string(60, ' ') + "1,5.5 x", std::string(61, ' ') + "it's",
      std::string(60, ' ') + std::string(70, 'y') + " z", std::string(127, 'w') + ".",
      std::string(47, 'a') + "1.5", std::string(48, 'a') + "1.5", std::string(25, 'o') + std::string(25, '\'') + "x",
      // Lines that end at a multiple of 64 places inside a run, and the longest line.
      std::string(128, 'x'), std::string(100, ' ') + std::string(28, 'x'), std::string(1984, 'a'),
      std::string(LineBits::kMaxLen, '9'),
  };
  for (const std::string &l : lines) EXPECT_EQ(walked_words(l), words_of(l)) << l;
}

TEST(WordWalk, AgreesWithGetAWordOnManyLines) {
  // Letters, digits, the marks that may go on a word and others, in lines
  // of up to four words of 64 places; a few alphabets give long runs.
  const std::string alphabets[] = {"ab1 ,.'", "abcdefgh ,", "a1.,", "ab ", "a", "x9'-\"\xe9\xd7;", "aaaaaaaaaaaaaaa ."};
  // One generator serves all the alphabets, so its state runs on and each alphabet gets lines of
  // its own.
  Lines gen;
  for (const std::string &alphabet : alphabets)
    for (int k = 0; k < 3000; k++) {
      // Lengths go up to 260, a few places past 4 * 64 = 256.
      const std::string l = gen.next(alphabet, 260);
      ASSERT_EQ(walked_words(l), words_of(l)) << l;
    }
}

TEST(HoldsDigit, SeesADigitAnywhereInTheLineAndNothingPastIt) {
  char buf[64 + 16];
  for (int len = 0; len <= 64; len++) {
    // Digits past the line's end do not count.
    memset(buf, '7', sizeof buf);
    // For a length of 0 nothing is overwritten, and the digits that fill the buffer must still not
    // be seen.
    memset(buf, 'x', static_cast<size_t>(len));
    EXPECT_FALSE(holds_digit(buf, len)) << len;
    for (int at = 0; at < len; at++)
      for (int c = 0; c < 256; c++) {
        buf[at] = static_cast<char>(c);
        // Every byte value is tried at every place, so bytes over 127 must not pass for digits
        // either.
        ASSERT_EQ(holds_digit(buf, len), c >= '0' && c <= '9') << len << " " << at << " " << c;
        // Put back, so that each place is tested with no digit elsewhere in the line.
        buf[at] = 'x';
      }
  }
}

TEST(MatchWord, IgnoresTheCaseOfAsciiLettersOnly) {
  struct Case {
    const char *a, *b;
    int want;
  };
  // "[" and "{", "@" and "`", and the bytes E9 and C9 differ by 32, just as a small letter and its
  // capital do, so folding case by that bit alone would wrongly match them.
  const Case cases[] = {
    {"St", "sT", 1},   {"st", "st", 1},     {"st", "sts", 0},  {"", "", 1},
    {"", "a", 0},      {"a1'", "A1'", 1},   {"ab", "ac", 0},   {"[", "{", 0},
    {"@", "`", 0},     {"\xe9", "\xc9", 0}, {"\xe9", "\xe9", 1}, {"THLY", "thly", 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(matchword(c.a, c.b), c.want) << c.a << " / " << c.b;
    // Both orders are tried, so a word that is only the beginning of the other fails on either
    // side.
    EXPECT_EQ(matchword(c.b, c.a), c.want) << c.b << " / " << c.a;
  }
}

TEST(MixDigit, PassesOrdinalsFixedFormsAndPlainWords) {
  // D7 is no letter, so with a digit it makes no mix, while E9 before a digit is queried in the
  // next test.
  for (const char *w : {"1st", "2ND", "3rd", "4th", "21sts", "2ndly", "1stly", "1890s", "10l", "10L", "5s", "6d",
                        "L10", "L10s", "L1,000", "hello", "1,000.", "42", "", "22ND", "1STLY", "100thly", "3rds",
                        "L", "L1st", "L10L", "\xd7" "1"})
    EXPECT_EQ(mixdigit(w), 0) << w;
}

TEST(MixDigit, QueriesOtherMixes) {
  // Close neighbours of forms that pass: "6d", "5s" and "1890s" are fine, but "6D", "5S" and
  // "1890's" are not.
  for (const char *w : {"4to", "12ab", "a1", "x1", "1a", "6D", "1890's", "2.5cm", "L1x", "5S", "1st2", "12thx",
                        "th1", "Ll10", "lL10", "s1", "1s1", "\xe9" "1"})
    EXPECT_EQ(mixdigit(w), 1) << w;
}

TEST(MixDigit, PeelsEveryLeadingCapitalL) {
  // 47 capitals and the three characters of "10s" make 50, the longest word getaword gives.
  for (int depth = 1; depth <= 47; depth++) {
    const std::string ls(static_cast<size_t>(depth), 'L');
    EXPECT_EQ(mixdigit((ls + "10").c_str()), 0) << depth;
    EXPECT_EQ(mixdigit((ls + "10s").c_str()), 0) << depth;
    EXPECT_EQ(mixdigit((ls + "1x").c_str()), 1) << depth;
    // A small l is not peeled, so the rest, "l10", is a mix.
    EXPECT_EQ(mixdigit((ls + "l10").c_str()), 1) << depth;
  }
}

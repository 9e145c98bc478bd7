/*
 * Checks the two word lists, typo and okword, and the lookups that answer from them. The lists are
 * read directly as arrays closed by an empty string, so a plain linear scan serves as the
 * reference the lookups must match. Probe words built from the lists themselves drive that
 * comparison; the other tests pin the lists' form and a few known answers.
 */
#include "checks/wordtables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/scrutext.h"

using namespace scrutext;

namespace {

int entries(const char *const *table) {
  int n = 0;
  while (table[n][0] != '\0') n++;
  return n;
}

bool scan(const char *const *table, const char *word) {
  // The empty entry ends the loop before it is compared, so an empty word is never found.
  for (; (*table)[0] != '\0'; table++)
    if (strcmp(*table, word) == 0) return true;
  return false;
}

// Every entry of both lists, and words that lie next to them: the same
// letters in other case, one letter short, one letter more.
std::vector<std::string> probes() {
  std::vector<std::string> words = {"", "the", "The", "TEH", "Teh", "tehh", "hawai", "hawaiians", "Mr", "MR",
                                    "h'M", "hm'", "stt", "b", "bo.", "t", "a", "s"};
  for (const char *const *table : {typo, okword}) {
    for (int k = 0; table[k][0] != '\0'; k++) {
      std::string w = table[k];
      words.push_back(w);
      // The loop stops at the empty entry, so w has at least one letter and size() - 1 cannot
      // wrap. From "teh" come "teh", "te", "tehs" and "Teh".
      words.push_back(w.substr(0, w.size() - 1));
      words.push_back(w + "s");
      std::string upper = w;
      upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
      words.push_back(upper);
    }
  }
  return words;
}

}  // namespace

TEST(WordTables, EndWithAnEmptyEntryAndHoldShortWords) {
  for (const char *const *table : {typo, okword}) {
    // An empty list would let the per-entry loops pass without checking anything.
    EXPECT_GT(entries(table), 20);
    for (int k = 0; table[k][0] != '\0'; k++) EXPECT_LE(strlen(table[k]), size_t{kWordMax}) << table[k];
  }
}

TEST(WordTables, TypoIsAllLowerCase) {
  for (int k = 0; typo[k][0] != '\0'; k++)
    for (const char *p = typo[k]; *p != '\0'; p++) EXPECT_TRUE(*p >= 'a' && *p <= 'z') << typo[k];
}

TEST(WordTables, OkwordIsLowerCaseWithApostrophes) {
  for (int k = 0; okword[k][0] != '\0'; k++)
    for (const char *p = okword[k]; *p != '\0'; p++) EXPECT_TRUE((*p >= 'a' && *p <= 'z') || *p == '\'') << okword[k];
}

TEST(WordTables, LookupsAgreeWithAScanOfTheList) {
  for (const std::string &w : probes()) {
    // A near miss may itself be listed, so the scan decides the expected answer.
    EXPECT_EQ(is_typo_word(w.c_str()), scan(typo, w.c_str())) << "typo: '" << w << "'";
    EXPECT_EQ(is_ok_word(w.c_str()), scan(okword, w.c_str())) << "okword: '" << w << "'";
  }
}

TEST(WordTables, LookupsAreExactCase) {
  EXPECT_TRUE(is_typo_word("teh"));
  EXPECT_FALSE(is_typo_word("Teh"));
  EXPECT_TRUE(is_typo_word("th"));
  // "bo" is listed, but a trailing full stop makes it another word.
  EXPECT_FALSE(is_typo_word("bo."));
  EXPECT_TRUE(is_ok_word("h'm"));
  EXPECT_FALSE(is_ok_word("Mr"));
  EXPECT_FALSE(is_ok_word(""));
  EXPECT_FALSE(is_typo_word(""));
}

// A few known typos and scanning errors are in, and the common words that
// they resemble are not.
TEST(WordTables, KnownEntries) {
  for (const char *w : {"teh", "adn", "hte", "arn", "modem", "bo"}) EXPECT_TRUE(is_typo_word(w)) << w;
  for (const char *w : {"the", "and", "he", "be", "arm", "modern", "so"}) EXPECT_FALSE(is_typo_word(w)) << w;
  for (const char *w : {"mr", "mrs", "hmm", "pompeii"}) EXPECT_TRUE(is_ok_word(w)) << w;
}

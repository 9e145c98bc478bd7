/*
 * Holds the typo and okword tables, and the lookups is_typo_word and is_ok_word, to two
 * references. The literal copies of the lists below fix the tables' contents and order, entry by
 * entry. A plain scan of the tables themselves gives the answer that each lookup must match, for
 * listed words and for near misses built by probes. The helpers walk a table up to the empty
 * string that ends it, so that end entry is part of what the tests rely on.
 */
#include "checks/wordtables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace scrutext;

namespace {

// The lists in the order the checks have always kept them.
const char *const kTypoWords[] = {
  "teh", "th", "og", "fi", "ro", "adn", "yuo", "ot", "fo", "thet", "ane", "th", "te", "ig", "acn", "ahve",
  "alot", "anbd", "andt", "awya", "aywa", "bakc", "om", "btu", "byt", "cna", "cxan", "coudl", "dont", "didnt",
  "couldnt", "wouldnt", "doesnt", "shouldnt", "doign", "ehr", "hmi", "hse", "esle", "eyt", "fitrs", "firts",
  "foudn", "frmo", "fromt", "fwe", "gaurd", "gerat", "goign", "gruop", "haev", "hda", "hearign", "seeign",
  "sayign", "herat", "hge", "hlep", "hsa", "hsi", "hte", "htere", "htese", "htey", "htis", "hvae", "hwich",
  "idae", "ihs", "iits", "int", "iwll", "iwth", "jsut", "loev", "sefl", "myu", "nkow", "nver", "nwe", "nwo",
  "ocur", "ohter", "omre", "onyl", "otehr", "otu", "owrk", "owuld", "peice", "peices", "peolpe", "peopel",
  "perhasp", "perhpas", "pleasent", "poeple", "porblem", "porblems", "rwite", "saidt", "saidh", "saids",
  "seh", "smae", "smoe", "sohw", "stnad", "stopry", "stoyr", "stpo", "tahn", "taht", "tath", "tehy", "tghe",
  "tghis", "theri", "theyll", "thgat", "thge", "thier", "thna", "thne", "thnig", "thnigs", "thsi", "thsoe",
  "thta", "timne", "tirne", "tje", "tjhe", "tkae", "tthe", "tyhat", "tyhe", "veyr", "vou", "vour", "vrey",
  "waht", "wasnt", "awtn", "watn", "wehn", "whic", "whcih", "whihc", "whta", "wihch", "wief", "wiht", "witha",
  "wiull", "wnat", "wnated", "wnats", "woh", "wohle", "wokr", "woudl", "wriet", "wrod", "wroet", "wroking",
  "wtih", "wuould", "wya", "yera", "yeras", "yersa", "yoiu", "youve", "ytou", "yuor", "abead", "ahle",
  "ahout", "ahove", "altbough", "balf", "bardly", "bas", "bave", "baving", "bebind", "beld", "belp", "belped",
  "ber", "bere", "bim", "bis", "bome", "bouse", "bowever", "buge", "dehates", "deht", "han", "hecause",
  "hecome", "heen", "hefore", "hegan", "hegin", "heing", "helieve", "henefit", "hetter", "hetween", "heyond",
  "hig", "higber", "huild", "huy", "hy", "jobn", "joh", "meanwbile", "memher", "memhers", "notbing", "numher",
  "numhers", "perbaps", "prohlem", "puhlic", "scbool", "scbools", "sometbing", "witbin", "witbout", "arn",
  "hin", "hirn", "wrok", "wroked", "amd", "aud", "prornise", "prornised", "modem", "bo"
};

// Like the list above, this copy has no empty end entry: std::size gives its length, which must
// equal what entries counts in the table.
const char *const kOkWords[] = {
  "mr", "mrs", "ms", "mss", "mssrs", "ft", "pm", "st", "dr", "hmm", "h'm", "hmmm", "rd", "sh", "br", "pp",
  "hm", "cf", "jr", "sr", "vs", "lb", "lbs", "ltd", "pompeii", "hawaii", "hawaiian"
};

// Counts the words before the empty end entry, which is not counted itself. A table without that
// entry would be read past its end.
int entries(const char *const *table) {
  int n = 0;
  while (table[n][0] != '\0') n++;
  return n;
}

// Compares whole words, case included. The loop stops at the end entry before comparing it, so the
// empty word is never found.
bool scan(const char *const *table, const char *word) {
  for (; (*table)[0] != '\0'; table++)
    if (strcmp(*table, word) == 0) return true;
  return false;
}

// Every entry of both lists, and words that lie next to them: the same
// letters in other case, one letter short, one letter more.
std::vector<std::string> probes() {
  // The fixed words include the empty one, single letters, and "hm'", which has the characters of
  // "h'm" in another order.
  std::vector<std::string> words = {"", "the", "The", "TEH", "Teh", "tehh", "hawai", "hawaiians", "Mr", "MR",
                                    "h'M", "hm'", "stt", "b", "bo.", "t", "a", "s"};
  // A changed word may be in the list itself: "mrs" less its last letter is "mr", and "lb" with an
  // s is "lbs". That is why the answers are compared with scan and not simply expected to be
  // false.
  for (const char *const *table : {typo, okword}) {
    for (int k = 0; table[k][0] != '\0'; k++) {
      std::string w = table[k];
      words.push_back(w);
      // The loop has already stopped at an empty entry, so w has at least one character and size()
      // - 1 cannot wrap round.
      words.push_back(w.substr(0, w.size() - 1));
      words.push_back(w + "s");
      std::string upper = w;
      // Right only for a first character from a to z: "teh" becomes "Teh". An entry beginning with
      // anything else would turn into some unrelated character.
      upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
      words.push_back(upper);
    }
  }
  return words;
}

}  // namespace

// The words have indexes 0 to 244, so index 245 is the end entry. A word added to the table
// changes the count and both of the last indexes.
TEST(WordTables, TypoHolds245WordsAndAnEmptyEnd) {
  EXPECT_EQ(entries(typo), 245);
  EXPECT_STREQ(typo[0], "teh");
  EXPECT_STREQ(typo[244], "bo");
  EXPECT_STREQ(typo[245], "");
}

// The repeated word is part of the list and counts twice among the 245. Dropping one copy would
// move the entries after it and break the comparison by index.
TEST(WordTables, TypoHoldsThTwiceAsSecondAndTwelfth) {
  int count = 0;
  for (int k = 0; typo[k][0] != '\0'; k++)
    if (strcmp(typo[k], "th") == 0) count++;
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(typo[1], "th");
  EXPECT_STREQ(typo[11], "th");
}

// The range a to z shuts out apostrophes and digits as well as capitals. The okword table is not
// held to this, since it has "h'm".
TEST(WordTables, TypoIsAllLowerCase) {
  for (int k = 0; typo[k][0] != '\0'; k++)
    for (const char *p = typo[k]; *p != '\0'; p++) EXPECT_TRUE(*p >= 'a' && *p <= 'z') << typo[k];
}

TEST(WordTables, OkwordHolds27WordsAndAnEmptyEnd) {
  EXPECT_EQ(entries(okword), 27);
  EXPECT_STREQ(okword[0], "mr");
  EXPECT_STREQ(okword[10], "h'm");
  EXPECT_STREQ(okword[26], "hawaiian");
  EXPECT_STREQ(okword[27], "");
}

// The word is printed in quotes on failure so that the empty probe can be seen.
TEST(WordTables, LookupsAgreeWithAScanOfTheList) {
  for (const std::string &w : probes()) {
    EXPECT_EQ(is_typo_word(w.c_str()), scan(typo, w.c_str())) << "typo: '" << w << "'";
    EXPECT_EQ(is_ok_word(w.c_str()), scan(okword, w.c_str())) << "okword: '" << w << "'";
  }
}

// The lookups take a word as it is given: they neither fold its case nor strip punctuation, so
// "bo" with a full stop is not found.
TEST(WordTables, LookupsAreExactCase) {
  EXPECT_TRUE(is_typo_word("teh"));
  EXPECT_FALSE(is_typo_word("Teh"));
  EXPECT_TRUE(is_typo_word("th"));
  EXPECT_FALSE(is_typo_word("bo."));
  EXPECT_TRUE(is_ok_word("h'm"));
  EXPECT_FALSE(is_ok_word("Mr"));
  EXPECT_FALSE(is_ok_word(""));
  EXPECT_FALSE(is_typo_word(""));
}

TEST(WordTables, HoldTheListsInOrder) {
  // The counts must agree before the loop runs, because it indexes the table by the copy's length
  // and would run past the end of a shorter table.
  ASSERT_EQ(entries(typo), static_cast<int>(std::size(kTypoWords)));
  for (size_t k = 0; k < std::size(kTypoWords); k++) EXPECT_STREQ(typo[k], kTypoWords[k]) << k;
  ASSERT_EQ(entries(okword), static_cast<int>(std::size(kOkWords)));
  for (size_t k = 0; k < std::size(kOkWords); k++) EXPECT_STREQ(okword[k], kOkWords[k]) << k;
}

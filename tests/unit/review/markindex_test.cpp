// How queries find their marks: by fingerprint, and a remembered word's by
// its rule and word, wherever its first use has moved. The fingerprints
// of the marks are worked out with tests/e2e/fingerprint.py.
#include "review/markindex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/reviewfile.h"

namespace scrutext::review {
namespace {

// Made of "teh" at its first use on that line, and of "Frühstück" in an
// 8-bit book (its Windows-1252 bytes hashed), which the page's export
// writes as UTF-8; and one of a spaced comma.
ReviewFile marks() {
  ReviewFile r;
  r.marks = {
    {"q7uoFuVarYPV8nkC", "query-word", 29, "little brass can of oil to light teh lamps.", "a misprint kept"},
    {"JgXqN6skMST--wUw", "query-word", 40, "Das Frühstück war kalt, sagte er.", std::nullopt},
    {"__afORhQhrOTIO7r", "spaced-punctuation", 1, "He stopped . Then he left.", std::nullopt},
  };
  return r;
}

TEST(MarkIndex, FindsAMarkByFingerprintOrByRuleAndWord) {
  ReviewFile r = marks();
  MarkIndex index(r.marks);
  struct Case {
    QueryKey query;
    const Mark *mark;
    const char *what;
  } cases[] = {
    {{"__afORhQhrOTIO7r", "spaced-punctuation", ""}, &r.marks[2], "its own fingerprint"},
    {{"q7uoFuVarYPV8nkC", "query-word", "teh"}, &r.marks[0], "a word at its own place"},
    {{"AAAAAAAAAAAAAAAA", "query-word", "teh"}, &r.marks[0], "a word moved to another line"},
    {{"AAAAAAAAAAAAAAAA", "query-word", "Fr\xfchst\xfc" "ck"}, &r.marks[1], "an 8-bit book's word, kept as UTF-8"},
    {{"AAAAAAAAAAAAAAAA", "query-word", "lamps"}, nullptr, "another word of the mark's line"},
    {{"AAAAAAAAAAAAAAAA", "query-word", "te"}, nullptr, "a part of the word"},
    {{"AAAAAAAAAAAAAAAA", "he-be-confusion", "teh"}, nullptr, "the word under another rule"},
    {{"AAAAAAAAAAAAAAAA", "query-word", ""}, nullptr, "a word that is not remembered"},
  };
  for (const Case &c : cases) EXPECT_EQ(index.find(c.query), c.mark) << c.what;
}

TEST(MarkIndex, EachMarkJudgesOneQuery) {
  ReviewFile r = marks();
  // The word's mark goes to the query it was made of while that one
  // stands; the second "teh" query (a table of words grown full) gets none.
  std::vector<QueryKey> queries = {
    {"BBBBBBBBBBBBBBBB", "query-word", "teh"},
    {"q7uoFuVarYPV8nkC", "query-word", "teh"},
    {"CCCCCCCCCCCCCCCC", "spaced-punctuation", ""},
  };
  MarksFound found = find_marks(queries, r);
  ASSERT_EQ(found.of_query.size(), 3u);
  EXPECT_EQ(found.of_query[0], nullptr);
  EXPECT_EQ(found.of_query[1], &r.marks[0]);
  EXPECT_EQ(found.of_query[2], nullptr);
  ASSERT_EQ(found.unmatched.size(), 2u);
  EXPECT_EQ(found.unmatched[0], &r.marks[1]);
  EXPECT_EQ(found.unmatched[1], &r.marks[2]);

  // An earlier use put before it, or its first use taken out: the query
  // moves to another line, and is found by its word.
  queries = {{"DDDDDDDDDDDDDDDD", "query-word", "teh"}};
  found = find_marks(queries, r);
  EXPECT_EQ(found.of_query[0], &r.marks[0]);
  EXPECT_EQ(found.unmatched.size(), 2u);
}

}  // namespace
}  // namespace scrutext::review

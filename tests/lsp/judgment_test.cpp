// Judgments for the session: a query known by its fingerprint, and a
// remembered word by its rule and word wherever its first use moves (the
// fingerprint worked out with tests/e2e/fingerprint.py).
#include "lsp/judgment.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

TEST(SessionJudgments, AQueryByFingerprintAWordWhereverItMoves) {
  SessionJudgments j;
  const std::string uri = "untitled:1";
  const JudgeKey word{"q7uoFuVarYPV8nkC", "query-word", 29, "little brass can of oil to light teh lamps.", "teh"};
  const JudgeKey comma{"__afORhQhrOTIO7r", "spaced-punctuation", 1, "He stopped . Then he left.", ""};
  EXPECT_FALSE(j.judged_fine(uri, word));
  EXPECT_EQ(j.judge_fine(uri, word), "");
  EXPECT_EQ(j.judge_fine(uri, comma), "");
  EXPECT_TRUE(j.judged_fine(uri, word));
  EXPECT_TRUE(j.judged_fine(uri, comma));
  EXPECT_TRUE(j.judged_fine(uri, {"AAAAAAAAAAAAAAAA", "query-word", 3, "Set teh table.", "teh"}));
  EXPECT_FALSE(j.judged_fine(uri, {"AAAAAAAAAAAAAAAA", "query-word", 3, "Set teh table.", ""}));
  EXPECT_FALSE(j.judged_fine(uri, {"BBBBBBBBBBBBBBBB", "spaced-punctuation", 3, "He stopped . Then he left.", ""}));
  EXPECT_FALSE(j.judged_fine("untitled:2", word));
}

}  // namespace
}  // namespace scrutext::lsp

// Judgments in the review file beside a file:// document: the file's
// path, its marks read again when it changes, and a file that is broken.
#include "lsp/reviewjudgments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace scrutext::lsp {
namespace {

namespace fs = std::filesystem;

TEST(ReviewJudgments, TheLocalPathOfAFileUri) {
  // Percent escapes are decoded to bytes: %C3%A9 becomes the two bytes of é, and %2f a plain
  // slash. An empty host and localhost both mean this machine.
  EXPECT_EQ(file_path("file:///home/a/b.txt"), "/home/a/b.txt");
  EXPECT_EQ(file_path("file://localhost/a%20b/%C3%A9.txt"), "/a b/\xC3\xA9.txt");
  EXPECT_EQ(file_path("file:///a%2fb"), "/a/b");
  // Refused are other schemes, another host, a cut or non-hex escape, a zero byte, which would end
  // a C path early, and a URI without a path.
  for (const char *other : {"untitled:Untitled-1", "file://server/share/b.txt", "file:///a%2", "file:///a%zz",
                            "file:///a%00b", "https://example.org/b.txt", "file:"})
    EXPECT_EQ(file_path(other), std::nullopt) << other;
}

TEST(ReviewJudgments, TheFileIsReadAgainWhenItChanges) {
  // mkdtemp writes the directory's name over the X's, so it needs a writable buffer, and tmpl
  // holds the real path afterwards.
  std::string tmpl = (fs::temp_directory_path() / "scrutext-judgments-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  std::string uri = "file://" + (dir / "b.txt").string(), review = (dir / "b.txt.review.json").string();
  const std::string fp = "q7uoFuVarYPV8nkC";
  const JudgeKey key{fp, "query-word", 2, "teh", ""};
  ReviewJudgments j;
  // No review file exists yet, which is no error: there is nothing to tell and nothing is judged.
  EXPECT_EQ(j.reload(uri), "");
  EXPECT_FALSE(j.judged_fine(uri, key));
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // reload reads it.
  std::ofstream(review) << R"({"version": 1, "marks": [{"fingerprint": ")" << fp
                        << R"(", "rule": "query-word", "line": 2, "text": "teh"}]})";
  EXPECT_EQ(j.reload(uri), "");
  EXPECT_TRUE(j.judged_fine(uri, key));
  // Broken, it is told once and judges nothing.
  std::ofstream(review) << "{\"version\": 1, \"marks\": [";
  // rfind from position 0 gives 0 only if the message starts with this text; the parser's details
  // after it are left open.
  EXPECT_EQ(j.reload(uri).rfind("the review file is not used: " + review + ": not JSON", 0), 0u);
  EXPECT_EQ(j.reload(uri), "");
  // The mark read earlier is gone as well: a broken file does not leave the old judgments in
  // force.
  EXPECT_FALSE(j.judged_fine(uri, key));
  fs::remove_all(dir);
}

// A remembered word's mark (its fingerprint worked out with
// tests/e2e/fingerprint.py) judges the word wherever its first use moves.
TEST(ReviewJudgments, AWordIsJudgedWhereverItsFirstUseMoves) {
  std::string tmpl = (fs::temp_directory_path() / "scrutext-judgments-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  std::string uri = "file://" + (dir / "b.txt").string();
  std::ofstream((dir / "b.txt.review.json").string())
      << R"({"version": 1, "marks": [{"fingerprint": "q7uoFuVarYPV8nkC", "rule": "query-word", "line": 29,)"
      << R"( "text": "little brass can of oil to light teh lamps."}]})";
  ReviewJudgments j;
  EXPECT_EQ(j.reload(uri), "");
  EXPECT_TRUE(j.judged_fine(uri, {"q7uoFuVarYPV8nkC", "query-word", 29, "little brass can of oil to light teh lamps.", "teh"}));
  // Another fingerprint, line and text, but the same rule and word as the mark, so it is judged.
  EXPECT_TRUE(j.judged_fine(uri, {"AAAAAAAAAAAAAAAA", "query-word", 3, "Set teh table.", "teh"}));
  // The mark's text contains "lamps" too, so finding the word there is not enough: the mark was
  // made for "teh".
  EXPECT_FALSE(j.judged_fine(uri, {"AAAAAAAAAAAAAAAA", "query-word", 3, "Set the lamps.", "lamps"}));
  // With no word given, the fingerprint alone decides, and it differs.
  EXPECT_FALSE(j.judged_fine(uri, {"AAAAAAAAAAAAAAAA", "query-word", 3, "Set teh table.", ""}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace scrutext::lsp

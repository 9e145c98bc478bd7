#include "lsp/diagnose.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

using nlohmann::json;

json parsed(const Diagnostic &d) { return json::parse(d.json); }

json range(int64_t l1, int64_t c1, int64_t l2, int64_t c2) {
  return {{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
}

// Line 2, “Yes,” he said—to 😀 teh man .
// as the checker reads it (UTF-8: columns in characters).
const std::string kText = "Title\n\xE2\x80\x9CYes,\xE2\x80\x9D he said\xE2\x80\x94to \xF0\x9F\x98\x80 teh man .\n";

CheckResult sample() {
  CheckResult r;
  r.utf8 = true;
  // "teh" at character 21, bytes 35 to 38; the spaced full stop at column
  // 29, byte 43. Line 2 takes bytes 6 to 44, line 1 0 to 5.
  r.queries.push_back({"query-word", 2, -1, 21, 3, "teh", "Query word teh - not reporting duplicates", true,
                       "q7uoFuVarYPV8nkC", "line 2", 6, 44, 35, 38});
  r.queries.push_back({"spaced-punctuation", 2, 29, 29, 1, ".", "Spaced punctuation?", false, {}, {}, 6, 44, 43, 44});
  r.queries.push_back({"long-line", 1, -1, -1, 0, "", "Long line 80", false, {}, {}, 0, 5, 0, 0});
  // A remembered word whose note names it in lower case.
  r.queries.push_back({"query-word", 2, -1, 21, 3, "Ps", "Query word Ps - not reporting duplicates", true, {}, {},
                       6, 44, 35, 38});
  r.findings.push_back({"read-as-utf8", false, "This file is UTF-8: checking its characters, not its bytes."});
  r.duplicates.push_back({"teh", "Note: Queried word teh was duplicated 2 times"});
  r.duplicates.push_back({"ps", "Note: Queried word ps was duplicated 1 time"});
  return r;
}

TEST(Diagnose, RangesInEachEncoding) {
  // 😀 takes two UTF-16 units and four bytes: after it, the encodings part.
  struct Case {
    Encoding e;
    json word, mark;
  } cases[] = {
      {Encoding::utf16, range(1, 0, 1, 24), range(1, 29, 1, 30)},
      {Encoding::utf32, range(1, 0, 1, 23), range(1, 28, 1, 29)},
      {Encoding::utf8, range(1, 0, 1, 32), range(1, 37, 1, 38)},
  };
  for (const Case &c : cases) {
    LineIndex lines(kText);
    auto d = diagnose(sample(), kText, lines, c.e, "file:///b.txt");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(parsed(d[1])["range"], c.word) << name(c.e);
    EXPECT_EQ(parsed(d[2])["range"], c.mark) << name(c.e);
    EXPECT_EQ(parsed(d[3])["range"], range(0, 0, 0, 5)) << name(c.e);  // names nothing: the whole line
  }
}

TEST(Diagnose, FieldsFindingsAndDuplicates) {
  LineIndex lines(kText);
  auto d = diagnose(sample(), kText, lines, Encoding::utf16, "file:///b.txt");
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(parsed(d[0])["severity"], 3);
  EXPECT_EQ(parsed(d[0])["range"], range(0, 0, 0, 0));
  EXPECT_EQ(parsed(d[0])["message"], "This file is UTF-8: checking its characters, not its bytes.");
  EXPECT_EQ(parsed(d[0])["code"], "read-as-utf8");
  EXPECT_FALSE(d[0].judgeable);
  json word = parsed(d[1]);
  EXPECT_EQ(word["severity"], 2);
  EXPECT_EQ(word["source"], "scrutext");
  EXPECT_EQ(word["code"], "query-word");
  EXPECT_EQ(word["message"], "Query word teh - not reporting duplicates");
  ASSERT_EQ(word["relatedInformation"].size(), 1u);
  EXPECT_EQ(word["relatedInformation"][0]["message"], "Queried word teh was duplicated 2 times");
  EXPECT_EQ(word["relatedInformation"][0]["location"]["uri"], "file:///b.txt");
  EXPECT_FALSE(parsed(d[2]).contains("relatedInformation"));
  EXPECT_EQ(parsed(d[4])["relatedInformation"][0]["message"], "Queried word ps was duplicated 1 time");
  // Its data names it for a judgment, and for the mark that keeps one.
  EXPECT_EQ(word["data"], json({{"fingerprint", "q7uoFuVarYPV8nkC"}, {"rule", "query-word"}, {"line", 2}, {"text", "line 2"}}));
}

TEST(Diagnose, PlacesOutsideTheTextStayInIt) {
  CheckResult r;
  // Past the text's end, and a column past its line's end, which the
  // checker gives as the line's end.
  r.queries.push_back({"mismatched-quotes", 9, -1, -1, 0, "", "Mismatched quotes", false, {}, {}, 40, 40, 0, 0});
  r.queries.push_back({"missing-space", 1, 500, 2, 1, ",", "Missing space?", false, {}, {}, 0, 3, 3, 3});
  std::string text = "a,b\n";
  LineIndex lines(text);
  auto d = diagnose(r, text, lines, Encoding::utf16, "u");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(parsed(d[0])["range"], range(1, 0, 1, 0));
  EXPECT_EQ(parsed(d[1])["range"], range(0, 3, 0, 3));
}

TEST(Diagnose, FindingMessages) {
  EXPECT_EQ(finding_message("I don't really know where this text starts.\nThere are no reference points."),
            "I don't really know where this text starts. There are no reference points.");
  EXPECT_EQ(finding_message("Note: Queried word teh was duplicated 2 times"), "Queried word teh was duplicated 2 times");
}

}  // namespace
}  // namespace scrutext::lsp

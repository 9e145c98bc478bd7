// A baseline read from the JSON Lines or the SARIF log of an earlier run,
// what is wrong with one that cannot be used, and a run's queries of a
// book against its book there.
#include "review/baseline.h"

#include <gtest/gtest.h>

#include <string>

#include "review/baselineread.h"
#include "review/jsonread.h"

namespace scrutext::review {
namespace {

// Both have the 16 characters from A-Z, a-z, 0-9, - and _ that a fingerprint must have. The reader
// takes a fingerprint as it stands and does not work it out again: kFp2 was made of a query-word
// query, yet it is read below beside the spaced-punctuation rule and another text.
const char kFp1[] = "__afORhQhrOTIO7r", kFp2[] = "q7uoFuVarYPV8nkC";

// A query of the JSON Lines; without its fingerprint where that is empty.
std::string json_query(const std::string &fingerprint, int line) {
  return R"({"line":)" + std::to_string(line) +
         R"(,"column":12,"kind":"Punctuation \u0026 spacing queries","rule":"spaced-punctuation",)"
         R"("message":"Spaced punctuation?","text":"He stopped . Then he left.")" +
         (fingerprint.empty() ? "" : ",\"fingerprint\":\"" + fingerprint + "\"") + "}";
}

std::string sarif_result(const std::string &rule, const std::string &members) {
  return R"({"ruleId":")" + rule + R"(","level":"warning","message":{"text":"Spaced punctuation?"},)"
         R"("locations":[{"physicalLocation":{"artifactLocation":{"uri":"books/b.txt","uriBaseId":"SRCROOT"},)"
         R"("region":{"startLine":4,"startColumn":7}}}])" + members + "}";
}

// The results are JSON text joined with commas by the caller; an empty string makes an empty
// array. The defaults give a log that is accepted, so a case changes just the part it is about.
std::string sarif_log(const std::string &results, const std::string &version = "2.1.0",
                      const std::string &tool = "scrutext") {
  return R"({"version":")" + version + R"(","runs":[{"tool":{"driver":{"name":")" + tool + R"("}},"results":[)" +
         results + "]}]}";
}

// Begins with a comma so that it can be given to sarif_result as its members, alone or with more
// members after it.
std::string with_print(const std::string &f) { return R"(,"partialFingerprints":{"scrutextQuery/v1":")" + f + "\"}"; }

TEST(Baseline, FromJsonLines) {
  // One book to a line, with an empty line between them that must be skipped. The second book was
  // not checked and has no "queries"; that is allowed there, while a checked book without them is
  // an error (the last case of WhatIsWrongAndWhere).
  std::string text = R"({"file":"a.txt","checked":true,"queries":[)" + json_query(kFp1, 1) + "," + json_query(kFp2, 5) +
                     "]}\n\n" + R"({"file":"gone.txt","checked":false,"status":1})" + "\n";
  Baseline b = parse_baseline(text, "old.jsonl");
  // ASSERT and not EXPECT, since the lines below index the vector and would read past its end if a
  // book were missing.
  ASSERT_EQ(b.books.size(), 2u);
  EXPECT_EQ(b.books[0].name, "a.txt");
  EXPECT_FALSE(b.books[0].uri);
  ASSERT_EQ(b.books[0].queries.size(), 2u);
  const BaselineQuery &q = b.books[0].queries[1];
  EXPECT_EQ(q.fingerprint, kFp2);
  EXPECT_EQ(q.line, 5);
  EXPECT_EQ(q.column, 12);
  EXPECT_EQ(q.message, "Spaced punctuation?");
  EXPECT_EQ(q.text, "He stopped . Then he left.");
  EXPECT_TRUE(b.books[1].queries.empty());
}

TEST(Baseline, FromSarifItsQueriesOnly) {
  // Three results of one uri, so one book. The note has no fingerprint either: if it were taken
  // for a query, the whole log would be refused, as the cases below show for a query without one.
  std::string results = sarif_result("spaced-punctuation", with_print(kFp1)) + "," +
                        sarif_result("read-as-utf8", "") + "," +  // a note, no query
                        sarif_result("spaced-punctuation", with_print(kFp2) + R"(,"baselineState":"absent")");
  Baseline b = parse_baseline(sarif_log(results), "old.sarif");
  ASSERT_EQ(b.books.size(), 1u);
  EXPECT_EQ(b.books[0].name, "books/b.txt");
  EXPECT_TRUE(b.books[0].uri);
  EXPECT_TRUE(b.books[0].relative);
  ASSERT_EQ(b.books[0].queries.size(), 1u);  // the one absent then is no query of that run
  EXPECT_EQ(b.books[0].queries[0].fingerprint, kFp1);
  EXPECT_EQ(b.books[0].queries[0].line, 4);
  EXPECT_EQ(b.books[0].queries[0].column, 7);
  // These results hold no text of the line, and that is told as no value, not as an empty string.
  EXPECT_FALSE(b.books[0].queries[0].text);
}

TEST(Baseline, WhatIsWrongAndWhere) {
  std::string old_query = json_query("", 1);
  struct Case {
    // The error is the beginning of the message that is wanted; what the JSON parser adds after
    // "not JSON: " is left open.
    std::string text, error;
  } cases[] = {
    {"", "not JSON: "},
    {"{\"runs\": [", "not JSON: "},
    {"[]", "the document: not an object"},
    {"{\"name\": 1}", "neither a SARIF log nor the JSON Lines of scrutext-view"},
    {"{\"version\": 1, \"marks\": []}", "a review file, not a baseline"},
    {sarif_log("", "2.0.0"), "SARIF version 2.0.0 is not known: this program reads 2.1.0"},
    {sarif_log("", "2.1.0", "other"), "runs[0]: a run of other, not of scrutext"},
    {sarif_log(sarif_result("spaced-punctuation", "")),
     "runs[0].results[0]: the query has no fingerprint (made by an older scrutext-view?): make the baseline again"},
    {sarif_log(sarif_result("no-such-rule", with_print(kFp1))),
     "runs[0].results[0].ruleId: \"no-such-rule\" is not a rule of the queries of this program"},
    {sarif_log(sarif_result("spaced-punctuation", with_print("abc"))),
     "runs[0].results[0].partialFingerprints.scrutextQuery/v1: not a fingerprint (16 characters of A-Z, a-z, 0-9, - and _)"},
    {R"({"file":"a.txt","checked":true,"queries":[)" + old_query + "]}",
     "line 1: queries[0]: the query has no fingerprint (made by an older scrutext-view?): make the baseline again"},
    {R"({"file":"a.txt","checked":true,"queries":[]})" "\n{\"file\":", "line 2: not JSON: "},
    {R"({"file":"a.txt","checked":"yes"})", "line 1: checked: not true or false"},
    {R"({"file":"a.txt","checked":true})", "line 1: the document: no member \"queries\""},
  };
  for (const Case &c : cases) {
    // Reaching ADD_FAILURE means that the text was accepted. It does not end the test, so the
    // other cases still run.
    try {
      parse_baseline(c.text, "old");
      ADD_FAILURE() << "read: " << c.text;
    } catch (const BadDocument &e) {
      // The message is cut to the length of the wanted one before they are compared: for "not
      // JSON: " its first 10 characters count. A message shorter than the wanted one still fails.
      EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error) << c.text << "\n" << e.what();
    }
  }
}

TEST(Baseline, NewUnchangedAndAbsentByFingerprint) {
  BaselineBook book;
  book.queries = {{kFp1, 0, 1, std::nullopt, "a", std::nullopt}, {kFp2, 0, 5, std::nullopt, "b", std::nullopt}};
  // One query that the baseline does not know and one that it does, at another position than
  // there: the fingerprint decides, not the order.
  std::vector<std::string_view> now = {"AAAAAAAAAAAAAAAA", kFp1};
  Comparison c = compare(now, book);
  // One flag for each query of now, in its order.
  EXPECT_EQ(c.unchanged, (std::vector<bool>{false, true}));
  ASSERT_EQ(c.absent.size(), 1u);
  // The absent ones are pointers into book.queries, here to kFp2, so the book must outlive the
  // comparison and its vector must not change meanwhile.
  EXPECT_EQ(c.absent[0], &book.queries[1]);
}

}  // namespace
}  // namespace scrutext::review

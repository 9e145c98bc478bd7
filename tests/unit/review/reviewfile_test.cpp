// The review file: what is read of it, and what is wrong with one that
// cannot be used, each told with where it is.
#include "review/reviewfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/jsonread.h"
#include "support/tempfile.h"

namespace scrutext::review {
namespace {

// One mark with a note and one without, since the note may be left out. The text is used twice,
// parsed directly and read back from a file.
const char kGood[] = R"({"version": 1, "book": "b.txt", "marks": [
  {"fingerprint": "__afORhQhrOTIO7r", "rule": "spaced-punctuation", "line": 1,
   "text": "He stopped . Then he left.", "note": "the author's own spacing"},
  {"fingerprint": "q7uoFuVarYPV8nkC", "rule": "query-word", "line": 29,
   "text": "little brass can of oil to light teh lamps."}]})";

TEST(ReviewFile, ItsMarks) {
  ReviewFile r = parse_review(kGood, "b.txt.review.json");
  // The path is the second argument handed through; the JSON does not hold it.
  EXPECT_EQ(r.path, "b.txt.review.json");
  EXPECT_EQ(r.book, "b.txt");
  ASSERT_EQ(r.marks.size(), 2u);
  EXPECT_EQ(r.marks[0].fingerprint, "__afORhQhrOTIO7r");
  EXPECT_EQ(r.marks[0].rule, "spaced-punctuation");
  EXPECT_EQ(r.marks[0].line, 1);
  EXPECT_EQ(r.marks[0].note, "the author's own spacing");
  EXPECT_EQ(r.marks[1].text, "little brass can of oil to light teh lamps.");
  EXPECT_FALSE(r.marks[1].note);
  // The ending is added to the whole name, so the folder and the book's own ".txt" stay.
  EXPECT_EQ(review_path("books/b.txt"), "books/b.txt.review.json");
}

TEST(ReviewFile, WhatIsWrongAndWhere) {
  // The four members a mark must have, all valid and without their braces, so that a case can add
  // one more member and be sure that the error comes from that one.
  const std::string mark = R"("fingerprint": "__afORhQhrOTIO7r", "rule": "query-word", "line": 3, "text": "x")";
  struct Case {
    // The order of the checks shows here. A SARIF log also has a "version" that is no whole
    // number, but it must be told as a SARIF log; and two JSON Lines are not one JSON document,
    // but must not be told as bad JSON. Columns count from 1: in {"version": 1, "marks": [} the
    // second brace is character 26.
    std::string text, error;
  } cases[] = {
    {"", "not JSON: "},
    {"{\"version\": \"2.1.0\", \"runs\": []}", "a SARIF log, not a review file"},
    {"{\"file\": \"a.txt\", \"checked\": true, \"queries\": []}\n{\"file\": \"b.txt\"}", "the JSON Lines of scrutext-view, not a review file"},
    {"{\"version\": 1, \"marks\": [}", "not JSON: parse error at line 1, column 26"},
    {"[1]", "the document: not an object"},
    {"{\"marks\": []}", "the document: no member \"version\""},
    {"{\"version\": 2, \"marks\": []}", "version 2 is not known: this program reads version 1"},
    {"{\"version\": \"1\", \"marks\": []}", "version: not a whole number"},
    {"{\"version\": 1}", "the document: no member \"marks\""},
    {"{\"version\": 1, \"marks\": {}}", "marks: not an array"},
    {"{\"version\": 1, \"marks\": [], \"extra\": 0}", "the document: no member \"extra\" is known here"},
    {"{\"version\": 1, \"marks\": [3]}", "marks[0]: not an object"},
    {"{\"version\": 1, \"marks\": [{" + mark + "}, {\"rule\": \"query-word\"}]}", "marks[1]: no member \"fingerprint\""},
    {R"({"version": 1, "marks": [{"fingerprint": "__afORhQhrOTIO7+", "rule": "query-word", "line": 3, "text": "x"}]})",
     "marks[0].fingerprint: not a fingerprint (16 characters of A-Z, a-z, 0-9, - and _)"},
    {R"({"version": 1, "marks": [{"fingerprint": "__afORhQ", "rule": "query-word", "line": 3, "text": "x"}]})",
     "marks[0].fingerprint: not a fingerprint (16 characters of A-Z, a-z, 0-9, - and _)"},
    {R"({"version": 1, "marks": [{"fingerprint": "__afORhQhrOTIO7r", "rule": "Query Word", "line": 3, "text": "x"}]})",
     "marks[0].rule: not a rule id"},
    {R"({"version": 1, "marks": [{"fingerprint": "__afORhQhrOTIO7r", "rule": "query-word", "line": 0, "text": "x"}]})",
     "marks[0].line: not a whole number of at least 1"},
    {"{\"version\": 1, \"marks\": [{" + mark + ", \"note\": 7}]}", "marks[0].note: not a string"},
    {"{\"version\": 1, \"marks\": [{" + mark + ", \"seen\": true}]}", "marks[0]: no member \"seen\" is known here"},
  };
  for (const Case &c : cases) {
    // A BadDocument is the one exception caught here; one of another type leaves the loop and
    // fails the test at that case.
    try {
      parse_review(c.text, "r.json");
      ADD_FAILURE() << "read: " << c.text;
    } catch (const BadDocument &e) {
      // Compared over the length of the wanted message, so the parser's own words after the place
      // of an error may differ.
      EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error) << c.text;
    }
  }
}

TEST(ReviewFile, ReadFromItsFileOrWhyNot) {
  unit::TempFile file(kGood, "review");
  std::string error;
  // read_review throws nothing to its caller for a bad file: it returns no value and puts the
  // reason in error, with the path before it.
  std::optional<ReviewFile> r = read_review(file.path(), error);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->marks.size(), 2u);
  // The reason is the system's text for the error number, so these two messages are those of Linux
  // in the C locale.
  EXPECT_FALSE(read_review("/no/such/review.json", error));
  EXPECT_EQ(error, "/no/such/review.json: cannot be read: No such file or directory");
  // On Linux a folder can be opened for reading and fails at the read itself, so a check of the
  // open alone would not tell this.
  EXPECT_FALSE(read_review("/", error));
  EXPECT_EQ(error, "/: cannot be read: Is a directory");
  unit::TempFile bad("{\"version\": 9, \"marks\": []}", "review");
  EXPECT_FALSE(read_review(bad.path(), error));
  // The same message that parse_review gives for the text, behind the path.
  EXPECT_EQ(error, std::string(bad.path()) + ": version 9 is not known: this program reads version 1");
}

}  // namespace
}  // namespace scrutext::review

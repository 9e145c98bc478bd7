// The fingerprint of a query, against values worked out from its recipe
// (docs/formats.md) with another SHA-256: tests/e2e/fingerprint.py, over
// Python's hashlib.
#include "review/fingerprint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "review/digest.h"

namespace scrutext::review {
namespace {

std::string print(Fingerprinter &f, std::string_view rule, std::string_view line, std::string_view named) {
  return std::string(as_text(f.next(rule, line, named)));
}

TEST(Fingerprint, Sha256InHexadecimalAndBase64url) {
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Its first 12 bytes in base64url: as the standard base64 of the page's
  // policy (Page.PolicyHashesAreSha256InBase64) begins, '-' for '+'.
  std::string b64(16, ' ');
  put_base64url(sha256("abc"), 12, b64.data());
  EXPECT_EQ(b64, "ungWv48Bz-pBQUDe");
  for (const char *good : {"ungWv48Bz-pBQUDe", "__afORhQhrOTIO7r"}) EXPECT_TRUE(is_fingerprint(good)) << good;
  for (const char *bad : {"ungWv48Bz+pBQUDe", "ungWv48Bz-pBQUD", "ungWv48Bz-pBQUDe=", ""}) EXPECT_FALSE(is_fingerprint(bad)) << bad;
}

TEST(Fingerprint, WhiteSpaceRunsCollapse) {
  struct Case {
    const char *text, *collapsed;
  } cases[] = {
    {"", ""},
    {"plain words", "plain words"},
    {"  two  spaces\tand a tab  ", "two spaces and a tab"},
    {"\r\n\v\f", ""},
    {"a\r\nb", "a b"},
    {"\xE2\x80\x9Cquoted\xE2\x80\x9D  in UTF-8", "\xE2\x80\x9Cquoted\xE2\x80\x9D in UTF-8"},
  };
  for (const Case &c : cases) EXPECT_EQ(collapse_space(c.text), c.collapsed) << c.text;
}

TEST(Fingerprint, BlankLinesAreThoseThatEndAParagraph) {
  for (const char *blank : {"", "   ", "\t", "* * * * *", "  -- . --  "}) EXPECT_TRUE(blank_line(blank)) << blank;
  for (const char *text : {"a", " .a", "* * * 1", "_"}) EXPECT_FALSE(blank_line(text)) << text;
}

TEST(Fingerprint, MadeFromRuleLineNamedTextAndRank) {
  Fingerprinter f;
  // SHA-256 of "spaced-punctuation\0He stopped . Then he left.\0.\0001", its first 12 bytes in base64url.
  EXPECT_EQ(print(f, "spaced-punctuation", "He stopped . Then he left.", "."), "__afORhQhrOTIO7r");
  // The same three again: rank 2. White space does not count.
  EXPECT_EQ(print(f, "spaced-punctuation", "He  stopped .\tThen he left. ", "."), "n5m4RfffVKR7Hvqd");
  // Nothing named.
  EXPECT_EQ(print(f, "mismatched-quotes", "\"Come in, she said.", ""), "8xqjgsv2HdgxJIXr");
  EXPECT_EQ(print(f, "query-word", "little brass can of oil to light teh lamps.", "teh"),
            "q7uoFuVarYPV8nkC");
  // A new one counts its own rank from 1 again.
  Fingerprinter g;
  EXPECT_EQ(print(g, "spaced-punctuation", "He stopped . Then he left.", "."), "__afORhQhrOTIO7r");
}

TEST(Fingerprint, EachPartTellsQueriesApart) {
  Fingerprinter f;
  std::vector<std::string> prints = {
    print(f, "query-word", "a line of text", "teh"),
    print(f, "query-word", "a line of text", "tbe"),
    print(f, "uppercase-in-word", "a line of text", "teh"),
    print(f, "query-word", "a line of texts", "teh"),
    print(f, "query-word", "a line of text", "teh"),  // its rank, 2
  };
  for (size_t a = 0; a < prints.size(); a++) {
    EXPECT_TRUE(is_fingerprint(prints[a])) << prints[a];
    for (size_t b = a + 1; b < prints.size(); b++) EXPECT_NE(prints[a], prints[b]) << a << " " << b;
  }
}

TEST(Fingerprint, RanksCountedOverManyQueries) {
  // 3,000 lines, each queried twice, one pass after the other: the second
  // of each has rank 2, however many came between (and the table of ranks grows).
  Fingerprinter f;
  std::set<std::string> prints;
  for (int pass = 1; pass <= 2; pass++) {
    for (int k = 0; k < 3000; k++) {
      std::string p = print(f, "short-line", "line " + std::to_string(k), "");
      if (k == 2999) {
        EXPECT_EQ(p, pass == 1 ? "2pLZJRIynmQfHnsF" : "KmsAJ-8OX7eVujvZ");
      }
      if (k == 0 && pass == 2) {
        EXPECT_EQ(p, "o5m9J5ohaYt3LTiA");
      }
      prints.insert(p);
    }
  }
  EXPECT_EQ(prints.size(), 6000u);
}

TEST(Fingerprint, ABlankLineReadsTheLastLineBeforeIt) {
  std::vector<std::string> text = {"First paragraph,", "its last line.", "", "", "* * * * *", "", "After."};
  TextLines lines{static_cast<int64_t>(text.size()), [&](int64_t n) { return std::string_view(text[static_cast<size_t>(n - 1)]); }};
  struct Case {
    int64_t line;
    const char *reads;
  } cases[] = {{1, "First paragraph,"}, {2, "its last line."}, {3, "its last line."}, {4, "its last line."},
               {5, "its last line."},   {6, "its last line."}, {7, "After."},         {9, "After."}};
  for (const Case &c : cases) EXPECT_EQ(fingerprint_line(lines, c.line), c.reads) << c.line;
  std::vector<std::string> empty = {"", "  "};
  TextLines none{2, [&](int64_t n) { return std::string_view(empty[static_cast<size_t>(n - 1)]); }};
  EXPECT_EQ(fingerprint_line(none, 2), "");
}

}  // namespace
}  // namespace scrutext::review

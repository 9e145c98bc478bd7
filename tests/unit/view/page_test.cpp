// The page itself: nothing of the book becomes markup, script or a request;
// every line has its anchor; queries sit at their lines and columns.
#include <gtest/gtest.h>

#include <regex>

#include "view/assets.h"
#include "core/check.h"
#include "review/fingerprint.h"
#include "testkit.h"

namespace scrutext::view {
namespace {

const std::string kData = SCRUTEXT_VIEW_TESTDATA;

size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
  return n;
}

std::string between(const std::string &s, const std::string &open, const std::string &close) {
  size_t at = s.find(open);
  if (at == std::string::npos) return {};
  at += open.size();
  return s.substr(at, s.find(close, at) - at);
}

// A book made in place: its lines and its queries, which name nothing, with their fingerprints.
Book book_of(const std::vector<std::string> &lines, std::vector<ViewQuery> queries = {}) {
  Book b;
  b.filename = "made.txt";
  b.starts.push_back(0);
  for (const std::string &l : lines) {
    b.text += l;
    b.starts.push_back(b.text.size());
  }
  review::TextLines text{static_cast<int64_t>(lines.size()), [&b](int64_t n) { return b.line(static_cast<size_t>(n)); }};
  review::Fingerprinter prints;
  for (ViewQuery &q : queries) {
    q.fingerprint = prints.next(kMessages[q.msg].rule, review::fingerprint_line(text, q.line), "");
    b.queries.push_back(q);
  }
  return b;
}

TEST(Page, MarkupInTheBookNeverBecomesMarkup) {
  std::string page = testkit::page_of(testkit::gather(kData + "/markup.txt", {}));
  // Only the page's own two script elements, its data and its code.
  EXPECT_EQ(count(page, "<script"), 3u);  // the queries, the review's marks, the script
  EXPECT_EQ(count(page, "</script"), 3u);
  EXPECT_EQ(count(page, "<img"), 0u);
  EXPECT_EQ(count(page, "<b>"), 0u);
  EXPECT_EQ(count(page, "</pre>"), 1u);  // the head's own
  // What the queries name marked in the line: the tag, the lone digit, the entity.
  EXPECT_NE(page.find("run: <span class=\"c g4 m35\" data-i=1>&lt;script&gt;</span>alert("
                      "<span class=\"c g3 m25\" data-i=0>1</span>)&lt;/script&gt; and a stray &lt;/pre&gt; tag, "
                      "an entity <span class=\"c g4 m36\" data-i=2>&amp;amp;</span>"),
            std::string::npos);
  EXPECT_NE(page.find("a &quot;quoted&quot; word"), std::string::npos);
  // The data holds no '<' at all, so nothing in it can end its element.
  std::string data = testkit::data_of(page);
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data.find('<'), std::string::npos);
}

TEST(Page, MakesNoRequestAndNamesItsOwnCodeInItsPolicy) {
  std::string page = testkit::page_of(testkit::gather(SCRUTEXT_SAMPLE, {}));
  for (const char *outside : {"http:", "https:", "src=", "url(", "@import", "<link", "<img", "<iframe", "<object"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  std::string style = between(page, "<style>", "</style>");
  std::string script = between(page, "<script>", "</script>");
  EXPECT_EQ(script, kPageScript);
  std::string policy = between(page, "Content-Security-Policy\" content=\"", "\"");
  EXPECT_EQ(policy, "default-src 'none'; base-uri 'none'; form-action 'none'; style-src " + csp_hash(style) +
                        "; script-src " + csp_hash(script));
}

TEST(Page, PolicyHashesAreSha256InBase64) {
  // SHA-256 of "abc" is ba7816bf...f20015ad, of "" e3b0c442...7852b855.
  EXPECT_EQ(csp_hash("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  EXPECT_EQ(csp_hash(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST(Page, EveryLineHasItsAnchorAndHeaderAndFooterAreGrey) {
  Book book = testkit::gather(kData + "/bytes.txt", {});
  // Lines 1 to 5 are the header up to its marker. The body's line of over
  // 2047 characters counts as two, so the footer line is 129 of 132.
  EXPECT_EQ(book.firstline, 6);
  EXPECT_EQ(book.footerline, 129);
  std::string page = testkit::page_of(book);
  ASSERT_EQ(book.line_count(), 132u);
  for (size_t n = 1; n <= book.line_count(); n++) {
    std::string id = "<div id=L" + std::to_string(n);
    ASSERT_EQ(count(page, id + ">") + count(page, id + " class=h>"), 1u) << n;
    bool grey = n < 6 || n > 129;
    EXPECT_EQ(count(page, id + " class=h>"), grey ? 1u : 0u) << n;
  }
}

TEST(Page, BlocksOfLinesAndTheirCounts) {
  std::vector<std::string> lines(kBlockLines * 2 + 3, "a line");
  std::string page = testkit::page_of(book_of(lines));
  EXPECT_EQ(count(page, "<div class=\"k\">"), 2u);  // full blocks, laid out only on screen
  EXPECT_EQ(count(page, "<div class=\"b\">"), 1u);  // the rest
  // The third block's count starts at its first line, after the two full blocks.
  EXPECT_NE(page.find("#text>div:nth-child(3)>:first-child{counter-reset:ln " + std::to_string(kBlockLines * 2) + "}"),
            std::string::npos);
}

TEST(Page, QueriesAtTheirLinesAndColumns) {
  // Column 2 marks the "b"; column 5 lies past the end of "abc" and marks a space after it;
  // the plain query marks no column. Missing space? is in the punctuation group (4), a
  // tab character? in the character group (2).
  Book b = book_of({"abc", "next"}, {{MSG_MISSING_SPACE, CNT_PUNCT, 1, 2, "Missing space?"},
                                      {MSG_TAB, CNT_ODD, 1, -1, "Tab character?"},
                                      {MSG_MISSING_SPACE, CNT_PUNCT, 1, 5, "Missing space?"}});
  std::string page = testkit::page_of(b);
  EXPECT_NE(page.find("<div id=L1><span class=t>a<span class=\"c g4 m26\" data-i=0>b</span>c"
                      "<span class=\"c g4 m26\" data-i=2> </span></span>"
                      "<span class=\"q g4 m26\" data-i=0>Missing space?</span>"
                      "<span class=\"q g2 m12\" data-i=1>Tab character?</span>"
                      "<span class=\"q g4 m26\" data-i=2>Missing space?</span></div>"),
            std::string::npos);
  EXPECT_NE(page.find("<div id=L2>next</div>"), std::string::npos);
  // The fingerprints of tests/e2e/fingerprint.py: missing-space on "abc" naming nothing, twice; tab-character.
  EXPECT_EQ(testkit::data_of(page),
            "[\n{\"line\":1,\"column\":2,\"kind\":\"Punctuation \\u0026 spacing queries\",\"message\":\"Missing space?\","
            "\"msg\":26,\"rule\":\"missing-space\",\"fingerprint\":\"3sEozsjio6LxeJIh\"},"
            "\n{\"line\":1,\"column\":null,\"kind\":\"Proofing characters\",\"message\":\"Tab character?\","
            "\"msg\":12,\"rule\":\"tab-character\",\"fingerprint\":\"TjppOPKrtrg3-GS-\"},"
            "\n{\"line\":1,\"column\":5,\"kind\":\"Punctuation \\u0026 spacing queries\",\"message\":\"Missing space?\","
            "\"msg\":26,\"rule\":\"missing-space\",\"fingerprint\":\"q5fvTZ-4YlJroPor\"}\n]");
}

TEST(Page, QueriesInLineOrderTwoAtOneColumnBothMarked) {
  // The report may give a later line first (a paragraph's stored query); the page goes by line.
  Book b = book_of({"one", "two"}, {{MSG_MISMATCHED_QUOTES, CNT_DQUOT, 2, -1, "Mismatched quotes"},
                                     {MSG_SPACED_PUNCT, CNT_PUNCT, 1, 1, "Spaced punctuation?"},
                                     {MSG_MISSING_SPACE, CNT_PUNCT, 1, 1, "Missing space?"}});
  std::string page = testkit::page_of(b);
  size_t one = page.find("<div id=L1>"), two = page.find("<div id=L2>");
  EXPECT_NE(page.find("<span class=t><span class=\"c g4 m27\" data-i=1><span class=\"c g4 m26\" data-i=2>o</span></span>ne</span>"),
            std::string::npos);
  EXPECT_LT(one, page.find("data-i=1>"));
  EXPECT_LT(page.find("data-i=2>"), two);
  EXPECT_LT(two, page.find("data-i=0>"));
}

TEST(Page, TheHeadShowsTheFirstPassAndTheNotes) {
  Book book = testkit::gather(kData + "/notes.txt", {});
  // As the report writes them, the line after the first pass's warnings between.
  EXPECT_EQ(book.findings,
            "    The LX header and footer appear to be already on.\n\n"
            "   --> I don't really know where this text starts. \n"
            "       There are no reference points.\n"
            "       I'm going to have to report the header and footer as well.");
  EXPECT_EQ(book.notes, "Note: Queried word teh was duplicated 2 times\n\nNote: Queried word tbe was duplicated 1 time");
  EXPECT_EQ(book.checked, "Checked 7 lines of 7 (head+foot = 0)");
  std::string page = testkit::page_of(book);
  EXPECT_NE(page.find("<pre class=\"f\">    The LX header and footer appear to be already on.\n\n"
                      "   --&gt; I don&#39;t really know where this text starts. \n"),
            std::string::npos);
  // The notes as a table: teh came three times and tbe twice, each reported once.
  EXPECT_NE(page.find("Checked 7 lines of 7 (head+foot = 0)\n</pre>\n<div class=\"dups\" tabindex=\"0\" role=\"region\" aria-label=\"Queried words duplicated, and how many times\"><table class=\"dup\">"), std::string::npos);
  EXPECT_NE(page.find("<tr><td class=\"w\">teh</td><td class=\"n\">2</td><td class=\"w\">tbe</td><td class=\"n\">1</td></tr>"),
            std::string::npos);
  EXPECT_EQ(count(page, "Note: Queried word"), 0u);
  EXPECT_EQ(count(page, " class=h>"), 0u);  // no header or footer is skipped
}

TEST(Page, TheTableCountsTheOpenAndTheJudgedOfEachKindAndMessage) {
  Book b = book_of({"abc"}, {{MSG_MISSING_SPACE, CNT_PUNCT, 1, 2, "Missing space?"},
                             {MSG_LOWER_PARA_START, CNT_PUNCT, 1, -1, "Paragraph starts with lower-case"},
                             {MSG_MISSING_SPACE, CNT_PUNCT, 1, 3, "Missing space?"},
                             {MSG_QUERY_WORD, CNT_WORD, 1, -1, "Query word abc"}});
  review::Mark fine{std::string(review::as_text(b.queries[2].fingerprint)), "missing-space", 1, "abc", std::nullopt};
  b.queries[2].mark = &fine;
  std::string page = testkit::page_of(b);
  std::regex row("data-(kind|msg)=\"(\\d+)\"[^>]*>(?:<i class=\"sw g\\d\"></i>)?([^<]*)</label></td>"
                 "<td class=\"n\">(\\d+)</td><td class=\"n\">(\\d+)<");
  std::vector<std::string> rows;
  for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
    rows.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str() + " " +
                   (*it)[5].str());
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "kind 3 Common typos 1 0",
                      "msg 24 Query word \xE2\x80\xA6 1 0",
                      "kind 9 Punctuation &amp; spacing queries 2 1",
                      "msg 9 Paragraph starts with lower-case 1 0",
                      "msg 26 Missing space? 1 1",
                  }));
  EXPECT_NE(page.find("<tr class=\"total\"><td>TOTAL QUERIES</td><td class=\"n\">3</td><td class=\"n\">1</td>"),
            std::string::npos);
}

TEST(Page, WhatAQueryWithoutAColumnNamesIsMarked) {
  // "Query word teh" names the three letters from character 5; a mark
  // that begins there too covers as much; one at the column marks one.
  Book b = book_of({"the teh end"}, {{MSG_QUERY_WORD, CNT_WORD, 1, -1, "Query word teh"},
                                     {MSG_MISSING_SPACE, CNT_PUNCT, 1, 9, "Missing space?"}});
  b.queries[0].at = 5;
  b.queries[0].extent = 3;
  b.queries[0].named = "teh";
  std::string page = testkit::page_of(b);
  EXPECT_NE(page.find("<span class=t>the <span class=\"c g3 m24\" data-i=0>teh</span> "
                      "<span class=\"c g4 m26\" data-i=1>e</span>nd</span>"),
            std::string::npos);
}

TEST(Page, ANonAsciiQueryShowsItsCharacter) {
  // Byte 230 of an 8-bit book is the Windows-1252 letter U+00E6.
  Book b = book_of({"Encyclop\xE6" "dia"}, {{MSG_NON_ASCII, CNT_BIN, 1, 9, "Non-ASCII character 230"}});
  b.queries[0].at = 9;
  b.queries[0].extent = 1;
  b.queries[0].named = "\xE6";
  std::string page = testkit::page_of(b);
  EXPECT_NE(page.find(">Non-ASCII character 230 (\xC3\xA6)</span>"), std::string::npos);
  std::vector<testkit::Record> records = testkit::records_of(page);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].character, "\xE6");
}

TEST(Page, MarksAreKeptUnderTheBooksNameAndTitle) {
  Book b = book_of({"Title: The Lamplighter  ", "text"});
  b.filename = "books/lamp.txt";
  b.fields.push_back({1, "Title", "Title: The Lamplighter  "});
  std::string page = testkit::page_of(b);
  EXPECT_NE(page.find("\"identity\":\"lamp.txt\\u000aThe Lamplighter\""), std::string::npos);
  Book untitled = book_of({"text"});
  EXPECT_NE(testkit::page_of(untitled).find("\"identity\":\"made.txt\\u000a\""), std::string::npos);
}

}  // namespace
}  // namespace scrutext::view

// The one collector: a check gathered into an owned result, its
// fingerprints made once, and the text report heard beside it.
#include "review/collect.h"

#include <gtest/gtest.h>

#include <string>

#include "report/textreport.h"
#include "support/checkrun.h"

namespace scrutext::review {
namespace {

// "teh" twice: one query, its repeat held back and noted; a tab.
const std::string kBook = "He lit teh lamp.\r\nAnd teh\tend came.\r\n";

TEST(Collect, GathersWhatTheCheckTells) {
  const CheckResult r = collect(Source::memory("book.txt", kBook), checkrun::options_for(""), {.lines = true});
  EXPECT_EQ(r.status, EXIT_OK);
  ASSERT_EQ(r.queries.size(), 2u);
  const CollectedQuery &word = r.queries[0];
  EXPECT_STREQ(word.rule, "query-word");
  EXPECT_EQ(word.line, 1);
  EXPECT_EQ(word.named, "teh");
  EXPECT_EQ(word.text, "Query word teh - not reporting duplicates");
  EXPECT_TRUE(word.remembered);
  EXPECT_EQ(word.begin, 7);
  EXPECT_EQ(word.end, 10);
  EXPECT_STREQ(r.queries[1].rule, "tab-character");
  EXPECT_EQ(r.queries[1].line_begin, 18);
  ASSERT_EQ(r.duplicates.size(), 1u);
  EXPECT_EQ(r.duplicates[0].word, "teh");
  EXPECT_EQ(r.duplicates[0].message, "Note: Queried word teh was duplicated 1 time");
  EXPECT_EQ(r.checked, "Checked 2 lines of 2 (head+foot = 0)");
  ASSERT_EQ(r.line_count(), 2u);
  EXPECT_EQ(r.line(2), "And teh\tend came.");
  // The fingerprints are the recipe's, over the checked lines in the report's order.
  Fingerprinter prints;
  EXPECT_EQ(word.fingerprint, prints.next("query-word", "He lit teh lamp.", "teh"));
  EXPECT_EQ(r.queries[1].fingerprint, prints.next("tab-character", "And teh\tend came.", "\t"));
}

TEST(Collect, KeepsTheLinesOnlyWhereAsked) {
  const CheckResult r = collect(Source::memory("book.txt", kBook), checkrun::options_for(""));
  EXPECT_EQ(r.line_count(), 0u);
  EXPECT_EQ(r.queries.size(), 2u);
}

TEST(Collect, TheTextReportHearsItToo) {
  for (const char *switches : {"", "-o", "-e -h"}) {
    const Options o = checkrun::options_for(switches);
    Output out, err;
    TextReport report(out, err, o);
    const CheckResult r = collect(Source::memory("book.txt", kBook), o, {.also = &report});
    out.flush();
    EXPECT_EQ(r.queries.size(), 2u) << switches;  // the overview's report counts them only
    EXPECT_EQ(out.text(), checkrun::report_of(Source::memory("book.txt", kBook), o).out) << switches;
  }
}

TEST(Collect, ATextNotCheckedKeepsItsReason) {
  const CheckResult r = collect(Source::file("/nonexistent/book.txt"), checkrun::options_for(""));
  EXPECT_EQ(r.status, EXIT_FAIL);
  EXPECT_FALSE(r.opened);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0].level, Level::error);
  EXPECT_EQ(r.notes[0].message, "scrutext: cannot open /nonexistent/book.txt");
}

}  // namespace
}  // namespace scrutext::review

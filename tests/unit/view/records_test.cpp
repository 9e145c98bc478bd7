// The page's queries are scrutext's queries: for each file and switch set,
// the embedded records agree one for one with the lines of the text report,
// and their counts with the overview summary. In a UTF-8 book the columns
// count characters and the messages are UTF-8, as in the report.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/check.h"
#include "view/groups.h"
#include "view/tally.h"
#include "testkit.h"

namespace scrutext::view {
namespace {

using testkit::Record;
using testkit::report_queries;

const std::string kData = SCRUTEXT_VIEW_TESTDATA;
// The last two are UTF-8: utf8.txt with queries at columns after characters of
// two to four bytes, bom.txt with a byte order mark and bytes that are no UTF-8.
const std::string kFiles[] = {SCRUTEXT_SAMPLE,         kData + "/markup.txt", kData + "/lineends.txt",
                              kData + "/bytes.txt",    kData + "/utf8.txt",   kData + "/bom.txt"};
bool utf8_book(const std::string &file) { return file == kData + "/utf8.txt" || file == kData + "/bom.txt"; }
const std::vector<const char *> kSwitchSets[] = {
  {}, {"-s"}, {"-t"}, {"-x"}, {"-xt"}, {"-l"}, {"-p"}, {"-v"}, {"-e"}, {"-h"}, {"-w"}, {"-sepxlhv"},
};

bool has_switch(const std::vector<const char *> &switches, char letter) {
  for (const char *s : switches)
    for (const char *p = s + 1; *p != '\0'; p++)
      if (*p == letter) return true;
  return false;
}

TEST(Records, AgreeWithTheTextReport) {
  for (const std::string &file : kFiles) {
    for (const auto &switches : kSwitchSets) {
      std::string trace = file;
      for (const char *s : switches) trace += std::string(" ") + s;
      SCOPED_TRACE(trace);

      testkit::Report report = testkit::text_report(file, switches);
      ASSERT_EQ(report.status, EXIT_OK);
      std::vector<Record> want = report_queries(report.out);
      Book book = testkit::gather(file, switches);
      EXPECT_EQ(book.utf8, utf8_book(file));
      std::string page = testkit::page_of(book);
      std::vector<Record> got = testkit::records_of(page, book.utf8);

      ASSERT_EQ(got.size(), want.size());
      for (size_t k = 0; k < got.size(); k++) {
        EXPECT_EQ(got[k].line, want[k].line) << k;
        EXPECT_EQ(got[k].column, want[k].column) << k;
        EXPECT_EQ(got[k].message, book.utf8 ? testkit::shown_utf8(want[k].message) : want[k].message) << k;
      }
      // Each record has its query's fingerprint, none another's: like
      // queries are told apart by their rank.
      std::set<std::string> prints;
      for (const Record &rec : got) {
        EXPECT_TRUE(std::regex_match(rec.fingerprint, std::regex("[A-Za-z0-9_-]{16}"))) << rec.fingerprint;
        prints.insert(rec.fingerprint);
      }
      EXPECT_EQ(prints.size(), got.size());
      // One mark in the text for each record.
      size_t marks = 0;
      for (size_t at = page.find("<span class=\"q "); at != std::string::npos; at = page.find("<span class=\"q ", at + 1))
        marks++;
      EXPECT_EQ(marks, got.size());
    }
  }
}

TEST(Records, CountsAgreeWithTheOverviewSummary) {
  for (const std::string &file : kFiles) {
    for (auto switches : kSwitchSets) {
      if (has_switch(switches, 'w')) continue;  // -w turns overview mode off
      std::string trace = file;
      for (const char *s : switches) trace += std::string(" ") + s;
      SCOPED_TRACE(trace);

      Book book = testkit::gather(file, switches);
      std::vector<Record> got = testkit::records_of(testkit::page_of(book), book.utf8);
      Tally t = tally(book.queries);
      switches.push_back("-o");
      testkit::Report overview = testkit::text_report(file, switches);
      for (int k = 0; k < kCounterCount; k++) {
        int64_t in_data = 0;
        for (const Record &rec : got) in_data += rec.kind == kind_label(k) ? 1 : 0;
        EXPECT_EQ(in_data, overview.counters[k]) << kind_label(k);
        EXPECT_EQ(t.by_kind[k], overview.counters[k]) << kind_label(k);
      }
    }
  }
}

TEST(Records, KindLabelsAreTheSummaryRows) {
  EXPECT_EQ(kind_label(CNT_LONG), "Long lines");
  EXPECT_EQ(kind_label(CNT_SQUOT), "Unmatched SingleQuotes");
  EXPECT_EQ(kind_label(CNT_PUNCT), "Punctuation & spacing queries");
  EXPECT_EQ(kind_label(CNT_HTML), "Possible HTML tags");
}

}  // namespace
}  // namespace scrutext::view

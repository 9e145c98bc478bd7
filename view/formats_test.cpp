// The JSON Lines and SARIF reports hold scrutext's queries: for each file
// and switch set, every query of the text report appears once, with the
// same line, column and message, and no other query does. The first
// pass's findings and the duplicate-word notes are there too, as notes.
#include <gtest/gtest.h>

#include "check.h"
#include "core/check.h"
#include "findings.h"
#include "groups.h"
#include "jsonl.h"
#include "jsonread.h"
#include "rules.h"
#include "sarif.h"
#include "testkit.h"

namespace scrutext::view {
namespace {

using testkit::Json;
using testkit::Record;

const std::string kData = SCRUTEXT_VIEW_TESTDATA;
// The paths come from macros that the build must define.
const std::string kFiles[] = {SCRUTEXT_SAMPLE,      kData + "/markup.txt", kData + "/lineends.txt",
                              kData + "/bytes.txt", kData + "/utf8.txt",   kData + "/bom.txt",
                              kData + "/notes.txt"};
// The first set is empty and stands for a run without switches. The set with -o still has to give
// the queries in full, since they are compared with a text report made without it.
const std::vector<const char *> kSwitchSets[] = {{}, {"-s"}, {"-xt"}, {"-l"}, {"-p"}, {"-v"}, {"-o"}, {"-sepxlhv"}, {"-w"}};

// The book's bytes of a report's string: UTF-8, or each character's Windows-1252 byte.
std::string book_bytes(const Json &s, bool utf8) {
  if (utf8) return s.utf8();
  std::string out;
  for (char32_t c : s.s) {
    // Goes back from a character to its byte by trying the 256 values: U+201C gives 0x93. A
    // character that no byte stands for leaves -1, which fails the test below and then adds a byte
    // 0xFF, so the comparison that follows is likely to fail as well.
    int byte = -1;
    for (int b = 0; b < 256 && byte < 0; b++)
      if (cp1252_char(static_cast<unsigned char>(b)) == c) byte = b;
    EXPECT_GE(byte, 0) << "no byte for U+" << std::hex << static_cast<uint32_t>(c);
    out += static_cast<char>(byte);
  }
  return out;
}

// set_switches works on a Run, but check_file takes the bare array and makes a Run of its own. The
// Run here serves just to turn the switch names into that array.
Checked checked(const std::string &file, const std::vector<const char *> &switches) {
  int pswit[kSwitchCount] = {};
  auto r = std::make_unique<Run>();
  testkit::set_switches(*r, switches);
  std::copy(std::begin(r->pswit), std::end(r->pswit), std::begin(pswit));
  return check_file(pswit, file.c_str());
}

// The queries as the text report gives them: without -o, which only
// counts them (and, like -e and -h, changes nothing else).
std::vector<Record> text_queries(const std::string &file, const std::vector<const char *> &switches, bool utf8) {
  // A set made up of -o alone leaves this list empty, so the report is made without switches.
  std::vector<const char *> shown;
  for (const char *s : switches)
    if (std::string(s) != "-o") shown.push_back(s);
  testkit::Report report = testkit::text_report(file, shown);
  // A failure here does not stop the function; the caller then compares whatever queries could be
  // read.
  EXPECT_EQ(report.status, EXIT_OK);
  std::vector<Record> out = testkit::report_queries(report.out);
  if (utf8)
    for (Record &r : out) r.message = testkit::shown_utf8(r.message);
  return out;
}

// Names the file and switches in a failure, for example the path followed by " -s", since the same
// checks run for many pairs.
std::string trace_of(const std::string &file, const std::vector<const char *> &switches) {
  std::string t = file;
  for (const char *s : switches) t += std::string(" ") + s;
  return t;
}

TEST(Formats, JsonQueriesAreTheTextReportsOneForOne) {
  for (const std::string &file : kFiles) {
    for (const auto &switches : kSwitchSets) {
      SCOPED_TRACE(trace_of(file, switches));
      Checked c = checked(file, switches);
      ASSERT_TRUE(c.ok);
      std::string line = json_line(c, file);
      // The first line end found must be the last character, because in JSON Lines a line end
      // closes the record.
      ASSERT_EQ(line.find('\n'), line.size() - 1);  // one line
      Json obj = testkit::parse_json(line);
      bool utf8 = obj["encoding"].utf8() == "utf-8";
      // The encoding read from the JSON decides how the messages are turned back into bytes, so it
      // is first checked against the book.
      EXPECT_EQ(utf8, c.book.utf8);
      std::vector<Record> want = text_queries(file, switches, utf8);
      const std::vector<Json> &got = obj["queries"].items;
      // The sizes must agree before the loop, which uses one index for both lists. A missing or
      // extra query stops the test here.
      ASSERT_EQ(got.size(), want.size());
      for (size_t k = 0; k < got.size(); k++) {
        EXPECT_EQ(got[k]["line"].n, want[k].line) << k;
        // A query without a column is null in the JSON and an empty optional in the record, so the
        // two are brought to one form before comparing.
        EXPECT_EQ(got[k]["column"].type == Json::null ? std::nullopt : std::optional(got[k]["column"].n), want[k].column)
            << k;
        EXPECT_EQ(book_bytes(got[k]["message"], utf8), want[k].message) << k;
        // The rule is the one of a message of the kind given.
        bool known = false;
        // Searches the messages for one whose rule has this id and compares the kind of its
        // counter. An id that belongs to no message leaves known false; if several messages share
        // an id, the last of them decides.
        for (int m = 0; m < kMsgCount; m++)
          if (got[k]["rule"].utf8() == query_rule(m).id) known = kind_label(kMessages[m].counter) == got[k]["kind"].utf8();
        EXPECT_TRUE(known) << got[k]["rule"].utf8();
      }
      EXPECT_EQ(obj["counts"]["total"].n, static_cast<int64_t>(want.size()));
    }
  }
}

TEST(Formats, SarifResultsAreTheTextReportsOneForOne) {
  for (const std::string &file : kFiles) {
    for (const auto &switches : kSwitchSets) {
      SCOPED_TRACE(trace_of(file, switches));
      Checked c = checked(file, switches);
      ASSERT_TRUE(c.ok);
      // sarif_results gives the results without the brackets of an array, so they are added to
      // make a text that parses.
      std::string list(1, '[');
      list += sarif_results(c, file, "/nowhere");
      list += ']';
      Json results = testkit::parse_json(list);
      std::vector<Record> want = text_queries(file, switches, c.book.utf8);
      std::vector<const Json *> warnings;
      size_t notes = 0, others = 0;
      // Sorts the results by level: warnings are the queries, in order, and notes are the rest.
      // Any other level counts against the test, because the file was checked and there is no
      // refusal to report.
      for (const Json &r : results.items) {
        std::string level = r["level"].utf8();
        if (level == "warning") warnings.push_back(&r);
        else if (level == "note") notes++;
        else others++;
      }
      EXPECT_EQ(others, 0u);
      // One note is due for each finding of the first pass and one for each word in duplicates.
      EXPECT_EQ(notes, read_findings(c.book.findings).size() + c.book.duplicates.size());
      ASSERT_EQ(warnings.size(), want.size());
      for (size_t k = 0; k < want.size(); k++) {
        // at(0) throws when a result has no location, which fails the test instead of reading past
        // an empty list.
        const Json &region = (*warnings[k])["locations"].items.at(0)["physicalLocation"]["region"];
        EXPECT_EQ(region["startLine"].n, want[k].line) << k;
        // Here a query without a column has no startColumn at all, where the JSON line has a null.
        EXPECT_EQ(region.has("startColumn") ? std::optional(region["startColumn"].n) : std::nullopt, want[k].column) << k;
        EXPECT_EQ(book_bytes((*warnings[k])["message"]["text"], c.book.utf8), want[k].message) << k;
      }
    }
  }
}

// The sample with no switches gives a single finding, which must also be the one entry under
// "warnings" in the JSON.
TEST(Formats, TheFirstPassFindingsAreNotes) {
  Checked c = checked(SCRUTEXT_SAMPLE, {});
  std::vector<Finding> f = read_findings(c.book.findings);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_STREQ(f[0].rule->id, "header-and-footer");
  EXPECT_EQ(f[0].message, "The LX header and footer appear to be already on.");
  Json obj = testkit::parse_json(json_line(c, "sample.txt"));
  EXPECT_EQ(obj["warnings"].items.size(), 1u);
  // The expected line is taken from the book, so this checks that the number is passed on, not
  // which line is right.
  EXPECT_EQ(obj["header"]["first_checked_line"].n, c.book.firstline);
}

}  // namespace
}  // namespace scrutext::view

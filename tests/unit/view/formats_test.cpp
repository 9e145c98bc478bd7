// The JSON Lines and SARIF reports hold scrutext's queries: for each file
// and switch set, every query of the text report appears once, with the
// same line, column and message, and no other query does. The first
// pass's findings and the duplicate-word notes are there too, as notes.
#include <gtest/gtest.h>

#include "view/check.h"
#include "core/check.h"
#include "view/findings.h"
#include "view/groups.h"
#include "view/jsonl.h"
#include "view/rules.h"
#include "view/sarif.h"
#include "testkit.h"

namespace scrutext::view {
namespace {

using nlohmann::json;
using testkit::book_bytes;
using testkit::Record;

const std::string kData = SCRUTEXT_VIEW_TESTDATA;
// Built from kData, which has to stay above it: globals in one file are initialised in the order
// they are written.
const std::string kFiles[] = {SCRUTEXT_SAMPLE,      kData + "/markup.txt", kData + "/lineends.txt",
                              kData + "/bytes.txt", kData + "/utf8.txt",   kData + "/bom.txt",
                              kData + "/notes.txt"};
// Each inner vector is one command line's switch arguments. The first is empty and runs the
// defaults; "-sepxlhv" is a single argument of several letters.
const std::vector<const char *> kSwitchSets[] = {{}, {"-s"}, {"-xt"}, {"-l"}, {"-p"}, {"-v"}, {"-o"}, {"-sepxlhv"}, {"-w"}};

Checked checked(const std::string &file, const std::vector<const char *> &switches) {
  return check_file(testkit::options_for(switches), file.c_str());
}

// The queries as the text report gives them: without -o, which only
// counts them (and, like -e and -h, changes nothing else).
std::vector<Record> text_queries(const std::string &file, const std::vector<const char *> &switches, bool utf8) {
  // Only an argument that is exactly "-o" is dropped, so {"-o"} is compared with a run without
  // switches. A new set that joins o to other letters, such as "-so", would pass through
  // unchanged.
  std::vector<const char *> shown;
  for (const char *s : switches)
    if (std::string(s) != "-o") shown.push_back(s);
  testkit::Report report = testkit::text_report(file, shown);
  EXPECT_EQ(report.status, EXIT_OK);
  std::vector<Record> out = testkit::report_queries(report.out);
  // For a UTF-8 book the expected messages go through shown_utf8, so that they can equal what
  // book_bytes makes of the report's messages.
  if (utf8)
    for (Record &r : out) r.message = testkit::shown_utf8(r.message);
  return out;
}

// Names the file and switches of a failing round, for example the path followed by " -s".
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
      // The first newline found must be the last character, which rules out a second one earlier
      // in the line.
      ASSERT_EQ(line.find('\n'), line.size() - 1);  // one line
      json obj = testkit::parse_json(line);
      // The encoding the JSON itself states decides how its messages are turned back into book
      // bytes, so it is first compared with the book's own flag.
      bool utf8 = obj.at("encoding") == "utf-8";
      EXPECT_EQ(utf8, c.book.utf8);
      std::vector<Record> want = text_queries(file, switches, utf8);
      const json &got = obj.at("queries");
      // An ASSERT, because the loop below indexes want by the positions of got.
      ASSERT_EQ(got.size(), want.size());
      for (size_t k = 0; k < got.size(); k++) {
        const json &q = got[k];
        EXPECT_EQ(q.at("line"), want[k].line) << k;
        // A query without a column is null in the JSON and an empty optional in the text record;
        // both are brought to an optional before they are compared.
        EXPECT_EQ(q.at("column").is_null() ? std::nullopt : std::optional(q.at("column").get<int64_t>()), want[k].column)
            << k;
        EXPECT_EQ(book_bytes(q.at("message").get<std::string>(), utf8), want[k].message) << k;
        // The rule is the one of a message of the kind given.
        bool known = false;
        // known stays false when no message has the query's rule id, so an unknown rule fails as
        // well as a wrong kind.
        for (int m = 0; m < kMsgCount; m++)
          if (q.at("rule") == query_rule(m).id) known = q.at("kind") == kind_label(kMessages[m].counter);
        EXPECT_TRUE(known) << q.at("rule");
      }
      EXPECT_EQ(obj.at("counts").at("total"), want.size());
    }
  }
}

TEST(Formats, SarifResultsAreTheTextReportsOneForOne) {
  for (const std::string &file : kFiles) {
    for (const auto &switches : kSwitchSets) {
      SCOPED_TRACE(trace_of(file, switches));
      Checked c = checked(file, switches);
      ASSERT_TRUE(c.ok);
      // sarif_results adds the results without enclosing brackets, so they are put in a pair here
      // to parse as one array. A file without results gives "[]".
      std::string list(1, '[');
      list += sarif_results(c, file, "/nowhere");
      list += ']';
      json results = testkit::parse_json(list);
      std::vector<Record> want = text_queries(file, switches, c.book.utf8);
      // Pointers into results, which must stay alive and unchanged while they are used. They keep
      // the order of the report, which is matched to the text report one by one.
      std::vector<const json *> warnings;
      size_t notes = 0, others = 0;
      for (const json &r : results) {
        const json &level = r.at("level");
        if (level == "warning") warnings.push_back(&r);
        else if (level == "note") notes++;
        else others++;
      }
      EXPECT_EQ(others, 0u);
      // Notes are only counted here: one for each first-pass finding and one for each
      // duplicate-word note. Only warnings are compared with the text report's queries.
      EXPECT_EQ(notes, c.findings.size() + c.book.duplicates.size());
      ASSERT_EQ(warnings.size(), want.size());
      for (size_t k = 0; k < want.size(); k++) {
        const json &region = warnings[k]->at("locations").at(0).at("physicalLocation").at("region");
        EXPECT_EQ(region.at("startLine"), want[k].line) << k;
        // Here a missing column is a missing startColumn key, where the JSON Lines report has a
        // null.
        EXPECT_EQ(region.contains("startColumn") ? std::optional(region.at("startColumn").get<int64_t>()) : std::nullopt,
                  want[k].column)
            << k;
        EXPECT_EQ(book_bytes(warnings[k]->at("message").at("text").get<std::string>(), c.book.utf8), want[k].message) << k;
      }
    }
  }
}

TEST(Formats, TheFirstPassFindingsAreNotes) {
  Checked c = checked(SCRUTEXT_SAMPLE, {});
  const std::vector<Finding> &f = c.findings;
  // Stops the test unless there is exactly one finding, since f[0] is read next.
  ASSERT_EQ(f.size(), 1u);
  EXPECT_STREQ(f[0].rule->id, "header-and-footer");
  EXPECT_EQ(f[0].message, "The LX header and footer appear to be already on.");
  json obj = testkit::parse_json(json_line(c, "sample.txt"));
  EXPECT_EQ(obj.at("warnings").size(), 1u);
  EXPECT_EQ(obj.at("header").at("first_checked_line"), c.book.firstline);
}

}  // namespace
}  // namespace scrutext::view

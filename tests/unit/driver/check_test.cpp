// The entry: a text checked from a file or from memory tells the same, and
// its events carry what each query names, where, in characters.
#include "core/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/checkrun.h"
#include "support/tempfile.h"

using namespace scrutext;

namespace {

struct Heard {
  std::string rule, named, text;
  int64_t line, column, at, extent;
};

// Keeps what a check tells, as data.
class Recorder : public Listener {
 public:
  void note(const NoteEvent &e) override { notes.push_back(e.rule); }
  void query(const QueryEvent &e) override {
    queries.push_back({e.rule, std::string(e.named), query_message(e), e.line, e.column, e.at, e.extent});
  }
  void header_field(const HeaderFieldEvent &e) override { fields.push_back(e.field); }
  void duplicate(const DuplicateEvent &e) override { duplicates.push_back(std::string(e.word) + " " + std::to_string(e.count)); }
  void summary(const SummaryEvent &e) override {
    summed = true;
    for (int k = 0; k < kCounterCount; k++) counted += e.counters[k];
  }

  std::vector<std::string> notes, fields, duplicates;
  std::vector<Heard> queries;
  bool summed = false;
  int64_t counted = 0;
};

Recorder heard(const std::string &text, const std::string &switches = "") {
  Recorder r;
  check(Source::memory("book.txt", text), checkrun::options_for(switches), r);
  return r;
}

const std::string kBook =
    "The ship came in,and the men went home.\r\n"
    "He lit teh lamp.\r\n"
    "And teh end came.\r\n"
    "\r\n"
    "A\ttab here.\r\n";

TEST(Check, ATextInMemoryReportsAsTheFileOfItsBytes) {
  unit::TempFile f(kBook, "check");
  for (const char *switches : {"", "-o", "-v", "-e"}) {
    const checkrun::Report from_file = checkrun::report_of(Source::file(f.path()), checkrun::options_for(switches));
    const checkrun::Report from_memory =
        checkrun::report_of(Source::memory(f.path(), kBook), checkrun::options_for(switches));
    EXPECT_EQ(from_memory.out, from_file.out) << switches;
    EXPECT_EQ(from_memory.status, EXIT_OK);
  }
}

// A mark is named at its column, a word where it stands, a character by
// its place; the line queries name nothing.
TEST(Check, QueriesNameWhatTheyQuery) {
  const Recorder r = heard(kBook);
  ASSERT_EQ(r.queries.size(), 3u);
  const Heard &space = r.queries[0], &word = r.queries[1], &tab = r.queries[2];
  EXPECT_EQ(space.rule, "missing-space");
  EXPECT_EQ(space.line, 1);
  EXPECT_EQ(space.column, 17);
  EXPECT_EQ(space.at, 17);
  EXPECT_EQ(space.extent, 1);
  EXPECT_EQ(space.named, ",");

  EXPECT_EQ(word.rule, "query-word");
  EXPECT_EQ(word.text, "Query word teh - not reporting duplicates");
  EXPECT_EQ(word.column, -1);
  EXPECT_EQ(word.at, 8);
  EXPECT_EQ(word.extent, 3);
  EXPECT_EQ(word.named, "teh");

  EXPECT_EQ(tab.rule, "tab-character");
  EXPECT_EQ(tab.line, 5);
  EXPECT_EQ(tab.at, 2);
  EXPECT_EQ(tab.named, "\t");

  EXPECT_EQ(r.duplicates, std::vector<std::string>{"teh 1"});
  EXPECT_TRUE(r.summed);
  EXPECT_EQ(r.counted, 3);
  EXPECT_TRUE(r.notes.empty());
}

// In a UTF-8 text the places count characters: an em dash and a curly
// quote are one each.
TEST(Check, Utf8PlacesCountCharacters) {
  const Recorder r = heard(
      "\xE2\x80\x9C"
      "Come,\xE2\x80\x9D she said\xE2\x80\x94"
      "and went,on.\r\n"
      "Then\xE2\x80\x94teh lamp.\r\n");
  EXPECT_EQ(r.notes, std::vector<std::string>{"read-as-utf8"});
  const Heard *space = nullptr, *word = nullptr;
  for (const Heard &q : r.queries) {
    if (q.rule == "missing-space") space = &q;
    if (q.rule == "query-word") word = &q;
  }
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->column, 26);
  EXPECT_EQ(space->at, 26);
  EXPECT_EQ(space->named, ",");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->line, 2);
  EXPECT_EQ(word->at, 6);
  EXPECT_EQ(word->extent, 3);
  EXPECT_EQ(word->named, "teh");
}

// The dashes and marks that a line query is about are named too; a line
// that is long names nothing.
TEST(Check, DashesAndMarksAreNamed) {
  struct Case {
    const char *line, *rule, *named;
    int64_t at;
  } cases[] = {
      {"She came -- and went.", "spaced-em-dash", "--", 10},
      {"She came - and went.", "spaced-dash", "-", 10},
      {", and so she went.", "begins-with-punctuation", ",", 1},
      {"the cat(s) sat.", "unspaced-bracket", "(", 8},
  };
  for (const Case &c : cases) {
    // Unspaced em dashes outnumber the spaced ones, which are then queried.
    const Recorder r = heard(std::string("One--two.\r\nThree--four.\r\n") + c.line + "\r\n");
    const Heard *q = nullptr;
    for (const Heard &h : r.queries)
      if (h.rule == c.rule) q = &h;
    ASSERT_NE(q, nullptr) << c.line;
    EXPECT_EQ(q->named, c.named) << c.line;
    EXPECT_EQ(q->at, c.at) << c.line;
  }
  const Recorder r = heard("It was the best of times and the worst of times and the age of wisdom and folly.\r\n", "-v");
  ASSERT_EQ(r.queries.size(), 1u);
  EXPECT_EQ(r.queries[0].rule, "long-line");
  EXPECT_EQ(r.queries[0].at, -1);
  EXPECT_EQ(r.queries[0].extent, 0);
}

// A carriage return inside a line is named at its position.
TEST(Check, ACarriageReturnInsideALineIsNamed) {
  const Recorder r = heard("Here it\rends.\r\n");
  ASSERT_EQ(r.queries.size(), 1u);
  EXPECT_EQ(r.queries[0].rule, "cr-without-lf");
  EXPECT_EQ(r.queries[0].column, 8);
  EXPECT_EQ(r.queries[0].at, 8);
  EXPECT_EQ(r.queries[0].named, "\r");
}

// A text that is not checked says why, as a note of level error, and
// gives no summary.
TEST(Check, ATextNotCheckedSaysWhy) {
  Recorder missing;
  EXPECT_EQ(check(Source::file("/nonexistent/book.txt"), Options(), missing), EXIT_FAIL);
  EXPECT_EQ(missing.notes, std::vector<std::string>{"cannot-open"});
  EXPECT_FALSE(missing.summed);

  const Recorder binary = heard(std::string(400, '\x01'));
  ASSERT_FALSE(binary.notes.empty());
  EXPECT_EQ(binary.notes.back(), "not-text");
  EXPECT_FALSE(binary.summed);
}

// The fields of a skipped header are heard whatever the switches.
TEST(Check, HeaderFieldsAreHeard) {
  std::string text = "Title: Orme\r\nAuthor: Nobody\r\nEdition: 1\r\n"
                     "*** START OF THIS PROJECT LIBRANTIS EBOOK ORME ***\r\n";
  for (int k = 0; k < 120; k++) text += "A plain line of the book, with nothing in it to query.\r\n";
  text += "*** END OF THIS PROJECT LIBRANTIS EBOOK ORME ***\r\n";
  const Recorder r = heard(text);
  EXPECT_EQ(r.fields, (std::vector<std::string>{"Title", "Author", "Edition"}));
}

}  // namespace

// A query gives where its line and what it names stand in the source, in
// bytes: past a byte order mark, past the carriage returns that are no
// part of the checker's line, in bytes of UTF-8 where columns count
// characters. A carriage return inside a line is named at its own byte.
TEST(Check, QueriesGiveByteOffsetsInTheSource) {
  struct Case {
    const char *what, *switches, *rule, *named;
    std::string text;
    int64_t line_begin, line_end, begin, end;
  } cases[] = {
      {"CR LF", "", "query-word", "teh", "The ship.\r\nHe lit teh lamp.\r\n", 11, 27, 18, 21},
      {"LF alone", "", "query-word", "teh", "one\nHe lit teh lamp.\n", 4, 20, 11, 14},
      {"a lone CR inside", "", "query-word", "teh", "He\rlit teh lamp.\r\n", 0, 16, 7, 10},
      {"UTF-8 behind a mark", "", "query-word", "teh", "\xEF\xBB\xBFHe saw \xC3\xA9t\xC3\xA9 teh end.\n", 3, 24, 16, 19},
      {"the lone CR itself", "", "cr-without-lf", "\r", "He\rlit a lamp.\r\n", 0, 14, 2, 3},
      {"a lone CR after another", "", "cr-without-lf", "\r", "A\rB\rlit a lamp.\r\n", 0, 15, 3, 4},
      {"a spaced em-dash of UTF-8", "", "spaced-em-dash", "\xE2\x80\x94",
       "One\xE2\x80\x94two.\r\nOne\xE2\x80\x94two.\r\nOne\xE2\x80\x94two.\r\nHe said \xE2\x80\x94 no.\r\n", 36, 51, 44, 47},
      {"a spaced em-dash of two hyphens", "", "spaced-em-dash", "--", "One--two.\r\nOne--two.\r\nHe said -- no.\r\n", 22,
       36, 30, 32},
  };
  for (const Case &c : cases) {
    struct Offsets : Listener {
      const Case *c = nullptr;
      std::vector<QueryEvent> hits;
      void query(const QueryEvent &e) override {
        if (std::string(e.rule) == c->rule && e.named == c->named) hits.push_back(e);
      }
    } o;
    o.c = &c;
    check(Source::memory("book.txt", c.text), checkrun::options_for(c.switches), o);
    ASSERT_GE(o.hits.size(), 1u) << c.what;
    const QueryEvent &e = o.hits.back();
    EXPECT_EQ(e.line_begin, c.line_begin) << c.what;
    EXPECT_EQ(e.line_end, c.line_end) << c.what;
    EXPECT_EQ(e.begin, c.begin) << c.what;
    EXPECT_EQ(e.end, c.end) << c.what;
  }
}

// A stopped check ends within a block of lines, with its own status and
// no summary.
TEST(Check, AStoppedCheckEndsEarlyWithoutItsSummary) {
  std::string text;
  for (int k = 0; k < 20000; k++) text += "A\ttab here.\r\n";
  struct Stopper : Recorder {
    StopToken stop;
    void query(const QueryEvent &e) override {
      Recorder::query(e);
      stop.request_stop();
    }
  } r;
  Options o = checkrun::options_for("");
  o.stop = &r.stop;
  EXPECT_EQ(check(Source::memory("book.txt", text), o, r), EXIT_STOPPED);
  EXPECT_FALSE(r.summed);
  EXPECT_GE(r.queries.size(), 1u);
  EXPECT_LE(r.queries.size(), 1024u);

  Recorder before;
  EXPECT_EQ(check(Source::memory("book.txt", text), o, before), EXIT_STOPPED);  // stopped before it began
  EXPECT_TRUE(before.queries.empty());
  EXPECT_FALSE(before.summed);
}

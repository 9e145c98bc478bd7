/*
 * Argument lists are given to take_view_options, and the fields of the ViewOptions it returns are
 * compared with what each case expects. Options of the viewer are taken out wherever they stand;
 * the program name, the checker's switches and the files stay in rest, in their order. A wrong
 * command line is told by a non-empty error, whose exact words are tested apart from the accepted
 * cases. The last test covers threads_for, which turns the number of jobs and of files into a
 * number of threads.
 */
#include "view/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace scrutext::view {
namespace {

// Copies the arguments into strings, so that comparing two lists compares their text and not
// pointers.
std::vector<std::string> rest_of(const ViewOptions &o) { return {o.rest.begin(), o.rest.end()}; }
// Makes an option that was not given comparable and printable: a std::string must not be built
// from a null pointer.
std::string or_none(const char *s) { return s == nullptr ? "(none)" : s; }

// The program name stays first in rest. "-o" is left there too, as it is a switch of the checker
// and no short form of --output. An --output without a value, whether last or written "--output=",
// is an error, yet the file name is still kept.
TEST(Options, TakenFromAnywhereTheRestKeptInOrder) {
  struct Case {
    std::vector<const char *> argv;
    const char *output;
    // bad only says that there is some error text; WrongOnesSayWhy checks the words.
    bool help, bad;
    std::vector<std::string> rest;
  } cases[] = {
    {{"v", "-s", "book.txt"}, nullptr, false, false, {"v", "-s", "book.txt"}},
    {{"v", "--output", "b.html", "-s", "book.txt"}, "b.html", false, false, {"v", "-s", "book.txt"}},
    {{"v", "-x", "book.txt", "--output", "b.html"}, "b.html", false, false, {"v", "-x", "book.txt"}},
    {{"v", "--output=b.html", "book.txt"}, "b.html", false, false, {"v", "book.txt"}},
    {{"v", "book.txt", "--output"}, nullptr, false, true, {"v", "book.txt"}},
    {{"v", "--output=", "book.txt"}, nullptr, false, true, {"v", "book.txt"}},
    {{"v", "--help"}, nullptr, true, false, {"v"}},
    {{"v", "-o", "a", "b"}, nullptr, false, false, {"v", "-o", "a", "b"}},
  };
  for (const Case &c : cases) {
    // The vectors end without a null pointer, unlike the argv of main, so the count passed is the
    // only end of the arguments.
    ViewOptions o = take_view_options(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(or_none(o.output), or_none(c.output));
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(!o.error.empty(), c.bad);
    EXPECT_EQ(rest_of(o), c.rest);
  }
}

TEST(Options, FormatDirectoryAndJobs) {
  struct Case {
    std::vector<const char *> argv;
    Format format;
    const char *dir;
    // 0 means that -j was not given. threads_for takes the same 0 as the machine's cores.
    unsigned jobs;
    std::vector<std::string> rest;
  } cases[] = {
    {{"v", "a.txt"}, Format::html, nullptr, 0, {"v", "a.txt"}},
    {{"v", "--format", "json", "a.txt", "b.txt"}, Format::json, nullptr, 0, {"v", "a.txt", "b.txt"}},
    {{"v", "--format=sarif", "-s", "a.txt"}, Format::sarif, nullptr, 0, {"v", "-s", "a.txt"}},
    {{"v", "--format", "html", "--output-dir", "out", "a.txt"}, Format::html, "out", 0, {"v", "a.txt"}},
    {{"v", "--output-dir=out", "-j", "4", "a.txt"}, Format::html, "out", 4, {"v", "a.txt"}},
    {{"v", "-j8", "-x", "a.txt"}, Format::html, nullptr, 8, {"v", "-x", "a.txt"}},
    {{"v", "a.txt", "-j", "1"}, Format::html, nullptr, 1, {"v", "a.txt"}},
    // A j among the checker's letters is one more letter, and takes no value.
    {{"v", "-sj4", "-xj", "a.txt"}, Format::html, nullptr, 0, {"v", "-sj4", "-xj", "a.txt"}},
    // After "--" nothing is an option of scrutext-view.
    {{"v", "--format", "json", "--", "-s", "--output", "a.txt"}, Format::json, nullptr, 0, {"v", "-s", "--output", "a.txt"}},
  };
  for (const Case &c : cases) {
    ViewOptions o = take_view_options(static_cast<int>(c.argv.size()), c.argv.data());
    // Every command line in this table is a correct one, so any error text is a failure.
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.format, c.format);
    EXPECT_EQ(or_none(o.output_dir), or_none(c.dir));
    EXPECT_EQ(o.jobs, c.jobs);
    EXPECT_EQ(rest_of(o), c.rest);
  }
}

// The whole message is compared, closing newline included, so a change of wording has to be made
// here too. For the limits of -j the cases lie just outside the range, 0 and 1025, and a -j at the
// end is reported with an empty value. Some cases hold options that are right singly but not
// together, such as --only-new without a --baseline.
TEST(Options, WrongOnesSayWhy) {
  struct Case {
    std::vector<const char *> argv;
    const char *error;
  } cases[] = {
    {{"v", "--format", "xml", "a"}, "scrutext-view: no format xml: html, json, sarif or markdown\n"},
    {{"v", "a", "--format"}, "scrutext-view: --format needs a value\n"},
    {{"v", "-j", "0", "a"}, "scrutext-view: -j takes a number of files from 1 to 1024, not '0'\n"},
    {{"v", "-j", "two", "a"}, "scrutext-view: -j takes a number of files from 1 to 1024, not 'two'\n"},
    {{"v", "-j1025", "a"}, "scrutext-view: -j takes a number of files from 1 to 1024, not '1025'\n"},
    {{"v", "a", "-j"}, "scrutext-view: -j takes a number of files from 1 to 1024, not ''\n"},
    {{"v", "--colour", "a"}, "scrutext-view: no option --colour\n"},
    {{"v", "--out", "x", "a"}, "scrutext-view: no option --out\n"},  // --output or --output-dir
    {{"v", "--help=x", "a"}, "scrutext-view: no option --help=x\n"},
    {{"v", "--output", "x", "--output-dir", "d", "a"}, "scrutext-view: --output and --output-dir exclude each other\n"},
    {{"v", "--format", "json", "--output-dir", "d", "a"},
     "scrutext-view: --output-dir is for html pages; json and sarif are one stream\n"},
    {{"v", "--fail-on", "all", "a"}, "scrutext-view: --fail-on takes open or new, not 'all'\n"},
    {{"v", "--fail-on", "new", "a"}, "scrutext-view: --fail-on new needs a --baseline to tell what is new\n"},
    {{"v", "--review", "r.json", "--no-review", "a"}, "scrutext-view: --review and --no-review exclude each other\n"},
    {{"v", "a", "--baseline"}, "scrutext-view: --baseline needs a value\n"},
    {{"v", "--format", "sarif", "--only-new", "a"}, "scrutext-view: --only-new needs a --baseline to tell what is new\n"},
    {{"v", "--format", "json", "--baseline", "b", "--only-new", "a"},
     "scrutext-view: --only-new is for --format sarif and markdown\n"},
    {{"v", "--format", "markdown", "--max-rows", "0", "a"},
     "scrutext-view: --max-rows takes a number of rows from 1 to 1000000, not '0'\n"},
    {{"v", "--format", "sarif", "--max-rows", "5", "a"}, "scrutext-view: --max-rows is for --format markdown\n"},
    {{"v", "--category", "my books", "a"}, "scrutext-view: --category takes a name without spaces, not 'my books'\n"},
  };
  for (const Case &c : cases) {
    ViewOptions o = take_view_options(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(o.error, c.error);
  }
}

// The options that were not given keep their defaults: the category is "scrutext" in the first
// call, and max_rows is kDefaultMaxRows in the second.
TEST(Options, TheCollectionsOptions) {
  const char *argv[] = {"v", "--format=markdown", "--baseline", "b.sarif", "--only-new", "--max-rows", "7", "a"};
  // The 8, like the 5 below, is the number of elements in the array and must follow when an
  // argument is added or removed.
  ViewOptions o = take_view_options(8, argv);
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.format, Format::markdown);
  EXPECT_TRUE(o.only_new);
  EXPECT_EQ(o.max_rows, 7u);
  EXPECT_STREQ(o.category, "scrutext");
  const char *sarif[] = {"v", "--format", "sarif", "--category=books/fr", "a"};
  // The second call starts afresh: the 7 rows of the first do not carry over.
  o = take_view_options(5, sarif);
  EXPECT_EQ(o.error, "");
  EXPECT_STREQ(o.category, "books/fr");
  EXPECT_EQ(o.max_rows, kDefaultMaxRows);
}

// Long options may be shortened while the beginning fits just one: "--no-rev" and "--base" are
// accepted, where "--out" is refused above because it fits two. The value new of --fail-on is
// FailOn::fresh.
TEST(Options, TheReviewsFilesAndWhatFails) {
  struct Case {
    std::vector<const char *> argv;
    const char *baseline, *review;
    bool no_review;
    FailOn fail_on;
  } cases[] = {
    {{"v", "a"}, nullptr, nullptr, false, FailOn::nothing},
    {{"v", "--baseline", "old.sarif", "a", "--fail-on=new"}, "old.sarif", nullptr, false, FailOn::fresh},
    {{"v", "--review=r.json", "--fail-on", "open", "a"}, nullptr, "r.json", false, FailOn::open},
    {{"v", "--no-rev", "--base", "old.jsonl", "a"}, "old.jsonl", nullptr, true, FailOn::nothing},
  };
  for (const Case &c : cases) {
    ViewOptions o = take_view_options(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(or_none(o.baseline), or_none(c.baseline));
    EXPECT_EQ(or_none(o.review), or_none(c.review));
    EXPECT_EQ(o.no_review, c.no_review);
    EXPECT_EQ(o.fail_on, c.fail_on);
    // Each case leaves the same rest, including the one where --fail-on follows the file.
    EXPECT_EQ(rest_of(o), (std::vector<std::string>{"v", "a"}));
  }
}

// The variable is set for this one call and removed before the checks, so that it does not reach
// other tests in the same process. With it in force, --format after a.txt must still be taken and
// not left in rest.
TEST(Options, AfterTheFilesEvenUnderPosixlyCorrect) {
  // Which makes getopt_long stop at the first file unless told otherwise.
  setenv("POSIXLY_CORRECT", "1", 1);
  std::vector<const char *> argv = {"v", "a.txt", "--format", "json"};
  ViewOptions o = take_view_options(static_cast<int>(argv.size()), argv.data());
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(o.format, Format::json);
  EXPECT_EQ(rest_of(o), (std::vector<std::string>{"v", "a.txt"}));
}

// The result is the smaller of jobs and files, but at least 1: 8 jobs for 3 files give 3, 2 jobs
// for 200 files give 2, and 4 jobs for no files give 1.
TEST(Options, ThreadsNeverMoreThanFiles) {
  EXPECT_EQ(threads_for(8, 3), 3u);
  EXPECT_EQ(threads_for(2, 200), 2u);
  EXPECT_EQ(threads_for(4, 0), 1u);
  // Only the lower bound is checked, since the number of cores differs between machines.
  EXPECT_GE(threads_for(0, 1000), 1u);  // the machine's cores
}

}  // namespace
}  // namespace scrutext::view

#include "view/summary.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tempfile.h"
#include "view/judge.h"

namespace scrutext::view {
namespace {

Checked checked(const unit::TempFile &f) {
  return check_file(Options(), f.path());  // as with no switch
}

TEST(Summary, TheTitleOfTheHeaderOrOfALineNearTheTop) {
  struct Case {
    const char *book, *title;
  } cases[] = {
    // No header is found here, so the line is checked, and read as the title.
    {"Title: The Lamp  \r\n\r\nThe boy lit teh lamp.\r\n", "\"The Lamp\""},
    {"Title:\r\n\r\nThe boy lit the lamp.\r\n", ""},
    {"The boy lit the lamp.\r\n", ""},
    // An 8-bit book's title as its characters, in JSON.
    {"Title: Caf\xE9\r\n\r\nThe boy lit the lamp.\r\n", "\"Caf\\u00e9\""},
  };
  for (const Case &c : cases) {
    unit::TempFile f(c.book, "summary");
    Checked done = checked(f);
    ASSERT_TRUE(done.ok);
    std::string title;
    BookSummary s = summarize(done, 7, title);
    EXPECT_EQ(title, c.title) << c.book;
    EXPECT_EQ(s.file, 7u);
  }
}

TEST(Summary, CountsByGroupAndAgainstNoBaselineNothingNew) {
  // "teh" is a common typo (words), " ," spaced punctuation (punctuation).
  unit::TempFile f("The boy lit teh lamp , and left.\r\n", "summary");
  Checked c = checked(f);
  ASSERT_TRUE(c.ok);
  judge(c.book, nullptr, nullptr, true);  // a baseline that lacks the book: every query new
  std::string title;
  BookSummary s = summarize(c, 0, title);
  EXPECT_TRUE(s.checked);
  EXPECT_EQ(s.lines, 1);
  EXPECT_EQ(s.queries, 2);
  EXPECT_EQ(s.by_group[G_WORDS], 1);
  EXPECT_EQ(s.by_group[G_PUNCTUATION] + s.by_group[G_PARAGRAPHS], 1);
  EXPECT_EQ(s.fresh, 2);
  CollectionTally t, all;
  t.add(c, s);
  all.merge(t);
  all.merge(t);
  EXPECT_EQ(all.books, 2);
  EXPECT_EQ(all.queries, 4);
  EXPECT_TRUE(all.compared);
  int64_t grown = 0;
  for (int k = 0; k < kCounterCount; k++) grown += all.growth(k);
  EXPECT_EQ(grown, 4);
}

TEST(Summary, ABookNotCheckedIsCountedSo) {
  Checked c = check_file(Options(), "/nonexistent/book.txt");
  ASSERT_FALSE(c.ok);
  std::string title;
  BookSummary s = summarize(c, 3, title);
  CollectionTally t;
  t.add(c, s);
  EXPECT_FALSE(s.checked);
  EXPECT_EQ(t.not_checked, 1);
  EXPECT_EQ(t.books, 1);
}

}  // namespace
}  // namespace scrutext::view

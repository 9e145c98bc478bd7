#include "view/markdown.h"

#include <gtest/gtest.h>

#include <string>

namespace scrutext::view {
namespace {

std::string md(std::string_view s, bool utf8, bool book) {
  std::string out;
  append_markdown(out, s, utf8, book);
  return out;
}

TEST(Markdown, WhatCouldBeMarkupIsEscaped) {
  struct Case {
    const char *in, *out;
  } cases[] = {
    {"books/a-b.txt", "books/a-b.txt"},            // nothing to escape
    {"a|b", "a\\|b"},                              // a cell's end
    {"*x* _y_ `z` ~s~", "\\*x\\* \\_y\\_ \\`z\\` \\~s\\~"},
    {"[l](u) <b> &amp; $m$ \\", "\\[l\\](u) \\<b\\> \\&amp; \\$m\\$ \\\\"},
    {"# h", "\\# h"},                              // a heading, at the start only
    {"a # h", "a # h"},
    {"- x", "\\- x"},                              // a list
    {"12. x", "12\\. x"},                          // a numbered list
    {"12.txt", "12\\.txt"},
    {"v1.2", "v1.2"},
    {"tab\there\rcr", "tab here cr"},              // control characters as spaces
  };
  for (const Case &c : cases) EXPECT_EQ(md(c.in, false, false), c.out) << c.in;
}

TEST(Markdown, TextBecomesUtf8) {
  EXPECT_EQ(md("caf\xC3\xA9", false, false), "caf\xC3\xA9");       // a name's UTF-8 kept
  EXPECT_EQ(md("caf\xE9", false, false), "caf\xC3\xA9");           // any other byte as Windows-1252
  EXPECT_EQ(md("caf\xE9", false, true), "caf\xC3\xA9");            // an 8-bit book's bytes
  EXPECT_EQ(md("caf\xC3\xA9", false, true), "caf\xC3\x83\xC2\xA9");  // are never read as UTF-8
  EXPECT_EQ(md("\x93q\x94", false, true), "\xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_EQ(md("a\xFF" "b", true, true), "a\xEF\xBF\xBD" "b");      // no UTF-8 in a UTF-8 book: U+FFFD
}

}  // namespace
}  // namespace scrutext::view

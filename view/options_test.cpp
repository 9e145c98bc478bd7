/*
 * Runs take_view_options over a table of command lines and compares the output name, the flags and
 * the remaining arguments with what each row expects.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrutext::view {
namespace {

// Copies the pointers into strings, so that the comparison is by content and not by address.
std::vector<std::string> rest_of(const ViewOptions &o) { return {o.rest.begin(), o.rest.end()}; }

// The rows place --output before, after and between the other arguments. "-o" is in the table
// because a switch with one hyphen that the viewer does not know must reach the rest untouched.
TEST(Options, TakenFromAnywhereTheRestKeptInOrder) {
  struct Case {
    std::vector<const char *> argv;
    const char *output;
    bool help, bad;
    std::vector<std::string> rest;
  } cases[] = {
    {{"v", "-s", "book.txt"}, nullptr, false, false, {"v", "-s", "book.txt"}},
    {{"v", "--output", "b.html", "-s", "book.txt"}, "b.html", false, false, {"v", "-s", "book.txt"}},
    {{"v", "-x", "book.txt", "--output", "b.html"}, "b.html", false, false, {"v", "-x", "book.txt"}},
    {{"v", "--output=b.html", "book.txt"}, "b.html", false, false, {"v", "book.txt"}},
    {{"v", "book.txt", "--output"}, nullptr, false, true, {"v", "book.txt"}},
    {{"v", "--output=", "book.txt"}, "", false, true, {"v", "book.txt"}},
    {{"v", "--help"}, nullptr, true, false, {"v"}},
    {{"v", "-o", "a", "b"}, nullptr, false, false, {"v", "-o", "a", "b"}},
  };
  for (const Case &c : cases) {
    ViewOptions o = take_view_options(static_cast<int>(c.argv.size()), c.argv.data());
    // "(none)" stands for a null pointer, from which no std::string may be made, and keeps it
    // distinct from an empty name.
    EXPECT_EQ(o.output == nullptr ? "(none)" : std::string(o.output), c.output == nullptr ? "(none)" : c.output);
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(o.bad, c.bad);
    EXPECT_EQ(rest_of(o), c.rest);
  }
}

}  // namespace
}  // namespace scrutext::view

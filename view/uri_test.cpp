/*
 * Checks artifact_uri against a table of names, folders and expected URIs, covering relative and
 * absolute names, the root folder and percent-encoding.
 */
#include "uri.h"

#include <gtest/gtest.h>

namespace scrutext::view {
namespace {

TEST(Uri, RelativeToTheCurrentFolderAndEncoded) {
  struct Case {
    const char *name, *cwd, *uri;
  } cases[] = {
    {"book.txt", "/w", "book.txt"},
    {"./books//a.txt", "/w", "books/a.txt"},
    {"../other/a.txt", "/w", "../other/a.txt"},
    {"/w/books/a.txt", "/w", "books/a.txt"},
    {"/w/books/a.txt", "/w/", "books/a.txt"},
    {"/wide/a.txt", "/w", "file:///wide/a.txt"},
    {"/srv/a.txt", "/", "srv/a.txt"},
    {"War and Peace #1.txt", "/w", "War%20and%20Peace%20%231.txt"},
    {"caf\xC3\xA9:50%.txt", "/w", "caf%C3%A9%3A50%25.txt"},
    {"a~b_c-d.e", "/w", "a~b_c-d.e"},
  };
  // EXPECT_EQ carries on after a mismatch, and the streamed name tells which row failed.
  for (const Case &c : cases) EXPECT_EQ(artifact_uri(c.name, c.cwd), c.uri) << c.name;
}

}  // namespace
}  // namespace scrutext::view

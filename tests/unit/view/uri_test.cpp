/*
 * Checks how file and folder names become URIs. A name given relative stays relative, even when it
 * climbs out with "..", while an absolute name turns relative only if it lies under a known
 * current folder.
 */
#include "view/uri.h"

#include <gtest/gtest.h>

namespace scrutext::view {
namespace {

TEST(Uri, RelativeToTheCurrentFolderWithoutDotSegmentsAndEncoded) {
  struct Case {
    const char *name, *cwd, *uri;
    bool relative;
  } cases[] = {
    {"book.txt", "/w", "book.txt", true},
    {"./books//a.txt", "/w", "books/a.txt", true},
    {"../other/a.txt", "/w", "../other/a.txt", true},
    {"a/../b.txt", "/w", "b.txt", true},
    {"a/./../../b/./c.txt", "/w", "../b/c.txt", true},
    {"/w/books/a.txt", "/w", "books/a.txt", true},
    {"/w/books/a.txt", "/w/", "books/a.txt", true},
    {"/w/books/../a.txt", "/w", "a.txt", true},
    {"/w/../w/./a.txt", "/w", "a.txt", true},
    {"/w/../wide/./a.txt", "/w", "file:///wide/a.txt", false},
    {"/../../srv//a.txt", "/w", "file:///srv/a.txt", false},
    {"/srv/a.txt", "/", "srv/a.txt", true},
    {"/srv/a.txt", "", "file:///srv/a.txt", false},  // the current folder unknown
    {"War and Peace #1.txt", "/w", "War%20and%20Peace%20%231.txt", true},
    {"/wide/caf\xC3\xA9:50%.txt", "/w", "file:///wide/caf%C3%A9%3A50%25.txt", false},
    {"a~b_c-d.e", "/w", "a~b_c-d.e", true},
  };
  // In a/./../../b/./c.txt the first ".." cancels a and the second has nothing left to cancel, so
  // it stays: ../b/c.txt. /w/../wide/./a.txt resolves to /wide/a.txt, which shares the characters
  // /w but not the folder, so it becomes a file URI.
  for (const Case &c : cases) {
    ArtifactUri got = artifact_uri(c.name, c.cwd);
    EXPECT_EQ(got.uri, c.uri) << c.name;
    EXPECT_EQ(got.relative, c.relative) << c.name;
  }
}

TEST(Uri, TheFolderEndsInASlash) {
  // The root is already its own ending slash and gains no second one.
  EXPECT_EQ(folder_uri("/"), "file:///");
  EXPECT_EQ(folder_uri("/home/ann/My Books"), "file:///home/ann/My%20Books/");
  EXPECT_EQ(folder_uri("/w/"), "file:///w/");
}

}  // namespace
}  // namespace scrutext::view

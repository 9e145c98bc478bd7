/*
 * Feeds byte streams to a FrameReader and checks the frames it gives back. The stream arrives in
 * small pieces through a callback, so headers and bodies are split across reads. A bad or
 * oversized message has to yield one frame that tells of it and leave the reader at the start of
 * the next message.
 */
#include "lsp/framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrutext::lsp {
namespace {

// Reads a whole stream, handing it over step bytes at a time.
std::vector<Frame> frames_of(const std::string &stream, size_t step = 7) {
  // Advanced by the callback; once it reaches the stream's size, the callback returns 0, which
  // tells the reader that the stream has ended.
  size_t pos = 0;
  FrameReader reader([&](char *buf, size_t n) {
    size_t k = std::min({n, step, stream.size() - pos});
    stream.copy(buf, k, pos);
    pos += k;
    return k;
  });
  std::vector<Frame> out;
  for (;;) {
    Frame f = reader.next();
    // The end frame is kept too, so the sizes expected below are one more than the number of
    // messages.
    out.push_back(f);
    if (f.end) return out;
  }
}

TEST(Framing, TwoMessagesOtherHeadersAndAnyCase) {
  auto f = frames_of(frame("{\"a\":1}") + "content-length:  2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_TRUE(f[0].has_body);
  EXPECT_EQ(f[0].body, "{\"a\":1}");
  EXPECT_EQ(f[1].body, "{}");
  EXPECT_TRUE(f[1].error.empty());
  EXPECT_TRUE(f[2].end);
}

// Each bad header block gives an error, and the message after it is read.
TEST(Framing, BadHeadersAreReportedAndTheStreamGoesOn) {
  struct Case {
    const char *header;
    bool has_body;
    const char *error_part;
  } cases[] = {
      {"Content-Type: text/plain\r\n\r\n", false, "without Content-Length"},
      {"Content-Length: twelve\r\n\r\n", false, "no number"},
      {"Content-Length: -5\r\n\r\n", false, "no number"},
      {"Content-Length: 99999999999999999999999\r\n\r\n", false, "no number"},
      {"hello there\r\n\r\n", false, "\"hello there\""},
      {"junk\r\nContent-Length: 2\r\n\r\n{}", true, "\"junk\""},
  };
  // The last case gives both an error and a body: the Content-Length after the junk line still
  // counts, so "{}" is read as that message's body.
  for (const Case &c : cases) {
    auto f = frames_of(std::string(c.header) + frame("{\"next\":1}"));
    ASSERT_EQ(f.size(), 3u) << c.header;
    EXPECT_EQ(f[0].has_body, c.has_body) << c.header;
    EXPECT_NE(f[0].error.find(c.error_part), std::string::npos) << c.header << ": " << f[0].error;
    EXPECT_EQ(f[1].body, "{\"next\":1}") << c.header;
  }
}

TEST(Framing, ALongHeaderLineIsNotKept) {
  // The line spans many reads of 4096 bytes, and the error gives the limit it passed instead of
  // quoting it as for short lines.
  auto f = frames_of(std::string(100000, 'x') + "\r\n\r\n" + frame("{}"), 4096);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_NE(f[0].error.find("over 1024 bytes"), std::string::npos);
  EXPECT_EQ(f[1].body, "{}");
}

TEST(Framing, ABodyOverTheLimitIsSkipped) {
  // The body is really sent, one byte over the limit: the reader must pass over exactly that many
  // bytes to find the next header. The large step keeps the number of reads low.
  std::string big = "Content-Length: " + std::to_string(kMaxBody + 1) + "\r\n\r\n" + std::string(kMaxBody + 1, ' ');
  auto f = frames_of(big + frame("{}"), 1 << 20);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_TRUE(f[0].too_large);
  EXPECT_FALSE(f[0].has_body);
  EXPECT_EQ(f[1].body, "{}");
}

TEST(Framing, TheStreamEndsInAHeaderOrABody) {
  // Cut in a header, cut after 4 of 10 body bytes, and empty: each gives the end frame alone, with
  // no partial body.
  for (const char *s : {"Content-Len", "Content-Length: 10\r\n\r\n{\"a\"", ""}) {
    auto f = frames_of(s);
    ASSERT_EQ(f.size(), 1u) << s;
    EXPECT_TRUE(f[0].end);
    EXPECT_FALSE(f[0].has_body);
  }
}

TEST(Framing, LineEndsOfLfAloneAndEmptyLinesBetweenMessages) {
  // The empty lines before the header are passed over, not taken as a header block without a
  // length.
  auto f = frames_of("\r\n\r\nContent-Length: 2\n\n{}");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].body, "{}");
}

}  // namespace
}  // namespace scrutext::lsp

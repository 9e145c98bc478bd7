// The base protocol's framing: each message is a block of header lines
// ("Name: value", ending in CR LF), an empty line, and a body of exactly
// Content-Length bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace scrutext::lsp {

// The largest body the server takes; a longer one is refused and skipped.
inline constexpr uint64_t kMaxBody = 64ull << 20;

// One read from the stream: a body, an error about a header block, or both
// (a block with a junk line still frames its body), or the end.
struct Frame {
  bool end = false;        // the stream has ended; nothing else is set
  bool has_body = false;
  std::string body;
  std::string error;       // what was wrong with the header block, if anything
  bool too_large = false;  // the error is a body over kMaxBody
};

// Reads frames from a byte source. read(buf, n) fills up to n bytes and
// returns how many, 0 at the end of the stream (or on an error).
class FrameReader {
 public:
  using ReadFn = std::function<size_t(char *, size_t)>;
  explicit FrameReader(ReadFn read) : read_(std::move(read)) {}

  Frame next();

 private:
  bool fill();
  // The next header line without its line end; false at the end of the
  // stream. A line longer than the limit comes back marked too_long.
  bool header_line(std::string &line, bool &too_long);
  bool take_body(uint64_t size, std::string *into);

  ReadFn read_;
  std::string buf_;
  size_t pos_ = 0;
};

// The frame around one body, ready to write.
std::string frame(std::string_view body);

}  // namespace scrutext::lsp

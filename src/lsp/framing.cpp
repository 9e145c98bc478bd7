/*
 * Cuts a byte stream into messages and puts the header before outgoing bodies. next() collects
 * header lines up to the empty line, then takes as many bytes as Content-Length says.
 * header_line() and take_body() share buf_, where pos_ is the first unread byte, and call fill()
 * once it is used up. A faulty header block becomes an error in the frame, and the following call
 * reads on from there.
 */
#include "lsp/framing.h"

#include <algorithm>
#include <cctype>

namespace scrutext::lsp {

namespace {

constexpr size_t kChunk = 1 << 16;
// Header lines are short; a longer one is junk, and is not kept whole.
constexpr size_t kMaxHeaderLine = 1024;

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, hence the cast through unsigned char.
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A Content-Length value: digits only, and no more than fit.
bool parse_length(std::string_view s, uint64_t &out) {
  // Nineteen digits are at most 9999999999999999999, which is below 2^64, so the sum below cannot
  // overflow.
  if (s.empty() || s.size() > 19) return false;
  uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  out = n;
  return true;
}

}  // namespace

// Drops the bytes already read before adding more. Both callers come with the buffer used up, so
// it holds no more than one chunk.
bool FrameReader::fill() {
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  size_t old = buf_.size();
  buf_.resize(old + kChunk);
  size_t got = read_(buf_.data() + old, kChunk);
  buf_.resize(old + got);
  return got > 0;
}

bool FrameReader::header_line(std::string &line, bool &too_long) {
  line.clear();
  too_long = false;
  for (;;) {
    size_t nl = buf_.find('\n', pos_);
    size_t stop = nl == std::string::npos ? buf_.size() : nl;
    if (!too_long) {
      line.append(buf_, pos_, stop - pos_);
      // The text is dropped, but the search for the line end goes on, so that the next call starts
      // at a true line start.
      if (line.size() > kMaxHeaderLine) {
        too_long = true;
        line.clear();
      }
    }
    if (nl != std::string::npos) {
      pos_ = nl + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    pos_ = buf_.size();
    if (!fill()) return false;
  }
}

bool FrameReader::take_body(uint64_t size, std::string *into) {
  // next() passes a target only for sizes up to kMaxBody, which bounds this reservation. Without a
  // target the bytes are skipped.
  if (into) into->reserve(static_cast<size_t>(size));
  while (size > 0) {
    if (pos_ == buf_.size() && !fill()) return false;
    size_t n = static_cast<size_t>(std::min<uint64_t>(size, buf_.size() - pos_));
    if (into) into->append(buf_, pos_, n);
    pos_ += n;
    size -= n;
  }
  return true;
}

Frame FrameReader::next() {
  Frame f;
  std::string line;
  bool too_long = false;
  bool started = false, have_length = false;
  uint64_t length = 0;
  std::string junk;
  for (;;) {
    if (!header_line(line, too_long)) {
      f.end = true;
      return f;
    }
    // An overlong line also comes back empty; without the flag it would be taken for the end of
    // the header block.
    if (line.empty() && !too_long) {
      if (started) break;
      continue;  // stray empty lines between messages
    }
    started = true;
    size_t colon = line.find(':');
    if (too_long || colon == std::string::npos) {
      if (junk.empty()) junk = too_long ? "a header line over 1024 bytes" : "the header line \"" + line + "\"";
      continue;
    }
    std::string name = lower(trim(std::string_view(line).substr(0, colon)));
    std::string_view value = trim(std::string_view(line).substr(colon + 1));
    if (name != "content-length") continue;  // Content-Type and others are not needed
    if (!parse_length(value, length)) {
      if (junk.empty()) junk = "the Content-Length \"" + std::string(value) + "\", which is no number";
      // The last Content-Length decides: a bad one cancels a good one before it.
      have_length = false;
      continue;
    }
    have_length = true;
  }
  if (!have_length) {
    // With no length the body's end is unknown, so whatever follows is read as header lines.
    f.error = junk.empty() ? "a header without Content-Length" : "a malformed header: " + junk;
    return f;
  }
  if (!junk.empty()) f.error = "a malformed header: " + junk;
  if (length > kMaxBody) {
    f.too_large = true;
    f.error = "a Content-Length of " + std::to_string(length) + " bytes, over the limit of 64 MiB: the body is skipped";
    // The body must still be consumed, or its bytes would be read as the next header.
    if (!take_body(length, nullptr)) f.end = true;
    return f;
  }
  if (!take_body(length, &f.body)) {
    f.end = true;
    f.error.clear();
    f.body.clear();
    return f;
  }
  f.has_body = true;
  return f;
}

std::string frame(std::string_view body) {
  std::string out = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  out.append(body);
  return out;
}

}  // namespace scrutext::lsp

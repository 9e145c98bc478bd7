/*
 * Gathers small writes in a fixed buffer and passes them on, when it fills or on flush, to a file
 * descriptor or to a string in memory. The text of an in-memory Output is therefore complete only
 * after flush.
 */
#include "report/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/digits.h"

namespace scrutext {

Output::Output(int fd) : fd_(fd) {}
Output::Output() : fd_(-1) {}
Output::~Output() { flush(); }

void Output::send(const char *s, size_t n) {
  if (fd_ < 0) {
    mem_.append(s, n);
    return;
  }
  // After a failure nothing more is tried, and drain still empties the buffer, so later output is
  // dropped.
  while (n > 0 && !failed_) {
    ssize_t k = ::write(fd_, s, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      failed_ = true;
      break;
    }
    s += k;
    n -= static_cast<size_t>(k);
  }
}

void Output::drain() {
  send(buf_, used_);
  used_ = 0;
}

void Output::write(const char *s, size_t n) {
  // With 65000 of the 65536 bytes used, a write of 1000 drains first. One of 70000 also drains
  // first, which keeps the order, and then bypasses the buffer.
  if (n > kBufSize - used_) drain();
  if (n > kBufSize) {
    send(s, n);
    return;
  }
  memcpy(buf_ + used_, s, n);
  used_ += n;
}

void Output::puts(const char *s) { write(s, strlen(s)); }

void Output::putc(char c) {
  if (used_ == kBufSize) drain();
  buf_[used_++] = c;
}

void Output::putnum(int64_t v) {
  char tmp[kDigitsRoom];
  const char *p = digits_before(tmp + sizeof tmp, v);
  write(p, static_cast<size_t>(tmp + sizeof tmp - p));
}

void Output::printf(const char *fmt, ...) {
  char tmp[4200];
  va_list ap, again;
  va_start(ap, fmt);
  // The first vsnprintf uses up ap, so a second pass needs its own copy.
  va_copy(again, ap);
  int n = vsnprintf(tmp, sizeof tmp, fmt, ap);
  va_end(ap);
  if (n >= 0 && static_cast<size_t>(n) < sizeof tmp) {
    write(tmp, static_cast<size_t>(n));
  } else if (n >= 0) {
    // Longer than any line of the report: only a very long file name gets here.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(big.data(), big.size(), fmt, again);
    write(big.data(), static_cast<size_t>(n));
  }
  va_end(again);
}

bool Output::flush() {
  if (used_ > 0) drain();
  return !failed_;
}

}  // namespace scrutext

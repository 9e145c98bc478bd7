/*
 * Serves bytes from a file, a pipe or memory through one block buffer, refilled by reads at
 * offset_. Opening settles the source, fd_ or mem_, and read_at() hides the difference from fill()
 * and fetch(). Those reads leave the descriptor's own position alone, so objects joined by share()
 * keep separate places in one file.
 */
#include "input/infile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrutext {

InFile::~InFile() { close(); }

InFile::Status InFile::open(const char *name) {
  close();
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CANNOT_OPEN;
  struct stat sb;
  if (fstat(fd, &sb) != 0 || S_ISDIR(sb.st_mode)) {
    ::close(fd);
    return CANNOT_OPEN;
  }
  if (S_ISREG(sb.st_mode)) {
    fd_ = fd;
    return OK;
  }
  bool ok = spool(fd);
  ::close(fd);
  return ok ? OK : CANNOT_READ;
}

InFile::Status InFile::open_memory(const char *data, size_t size) {
  close();
  static const unsigned char kNone = 0;
  // Null data becomes an empty text at kNone, because is_open() takes a null mem_ for closed.
  mem_ = data != nullptr ? reinterpret_cast<const unsigned char *>(data) : &kNone;
  mem_size_ = data != nullptr ? static_cast<int64_t>(size) : 0;
  return OK;
}

ssize_t InFile::read_at(unsigned char *dst, size_t n, int64_t at) const {
  if (mem_ == nullptr) return pread(fd_, dst, n, at);
  if (at >= mem_size_) return 0;
  const size_t left = static_cast<size_t>(mem_size_ - at);
  if (n > left) n = left;
  memcpy(dst, mem_ + at, n);
  return static_cast<ssize_t>(n);
}

// Copies a stream that cannot be rewound into an unnamed temporary file.
bool InFile::spool(int from) {
  spool_ = tmpfile();
  if (spool_ == nullptr) return false;
  int to = fileno(spool_);
  for (;;) {
    ssize_t n = read(from, buf_, kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    size_t done = 0;
    while (done < static_cast<size_t>(n)) {
      ssize_t w = write(to, buf_ + done, static_cast<size_t>(n) - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += static_cast<size_t>(w);
    }
  }
  // Set only after the whole copy is made: a failed copy leaves the object not open, and close()
  // still releases spool_.
  fd_ = to;
  return rewind();
}

bool InFile::share(const InFile &other) { return share(other, 0, INT64_MAX); }

bool InFile::share(const InFile &other, int64_t from, int64_t to) {
  close();
  if (!other.is_open()) return false;
  fd_ = other.fd_;
  mem_ = other.mem_;
  mem_size_ = other.mem_size_;
  owned_ = false;
  // With from 100 and to 250, readable() allows 150 bytes and then 0, which reads as end of file.
  begin_ = from;
  limit_ = to;
  return rewind();
}

int64_t InFile::size() const {
  if (mem_ != nullptr) return mem_size_;
  struct stat sb;
  if (fd_ < 0 || fstat(fd_, &sb) != 0) return -1;
  return static_cast<int64_t>(sb.st_size);
}

bool InFile::rewind() {
  pos_ = end_ = 0;
  error_ = false;
  offset_ = begin_;
  return is_open();
}

void InFile::close() {
  mem_ = nullptr;
  mem_size_ = 0;
  // The order matters: a spooled file's fd_ belongs to spool_, so fclose() closes both and fd_
  // must not be closed again.
  if (!owned_) {
    owned_ = true;  // another object's file, left open
  } else if (spool_ != nullptr) {
    fclose(spool_);
    spool_ = nullptr;
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
  fd_ = -1;
  pos_ = end_ = 0;
  begin_ = offset_ = 0;
  limit_ = INT64_MAX;
}

// With 10 bytes left and n 64, the ten move to the front and up to 131062 more are read behind
// them. Short reads repeat until n are there. Earlier peek() pointers no longer hold.
size_t InFile::fetch(size_t n) {
  if (end_ - pos_ >= n) return end_ - pos_;
  const size_t have = end_ - pos_;
  memmove(buf_, buf_ + pos_, have);
  pos_ = 0;
  end_ = have;
  while (end_ < n && is_open() && !error_) {
    ssize_t got = read_at(buf_ + end_, readable(kBlock - end_), offset_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = true;
    if (got <= 0) break;
    end_ += static_cast<size_t>(got);
    offset_ += got;
  }
  return end_ - pos_;
}

bool InFile::fill() {
  pos_ = end_ = 0;
  if (!is_open() || error_) return false;
  for (;;) {
    ssize_t n = read_at(buf_, readable(kBlock), offset_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = true;
      return false;
    }
    // Zero bytes means the end: error_ stays false, which tells it from a failure.
    end_ = static_cast<size_t>(n);
    offset_ += n;
    return n > 0;
  }
}

}  // namespace scrutext

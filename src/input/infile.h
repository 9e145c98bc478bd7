// The input file, read in large blocks; or a text in memory, read the same way. A file that cannot be read twice
// (a pipe, a terminal) is first copied to an unnamed temporary file, so
// that both passes see the same bytes and memory stays small. Reads are
// made at a place of the object's own, so that several may read one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/types.h>

namespace scrutext {

class InFile {
 public:
  enum Status { OK, CANNOT_OPEN, CANNOT_READ };

  InFile() = default;
  ~InFile();
  InFile(const InFile &) = delete;
  InFile &operator=(const InFile &) = delete;

  Status open(const char *name);
  // Reads the size bytes at data, which stay there while this reads them.
  Status open_memory(const char *data, size_t size);
  // Reads the file that other has open, from its first byte, with a place
  // of its own: the two read the same bytes and neither moves the other.
  // other stays open while this one reads; this one never closes it.
  bool share(const InFile &other);
  // The same for the bytes from place from up to place to alone.
  bool share(const InFile &other, int64_t from, int64_t to);
  // The size of the file in bytes; -1 when it is not known.
  int64_t size() const;
  // Starts again from the first byte; false when that fails.
  bool rewind();
  void close();

  // The next byte as 0-255, or -1 at end of file or after a read error.
  int getbyte() {
    if (pos_ == end_ && !fill()) return -1;
    return buf_[pos_++];
  }
  // The bytes buffered and not yet taken; refills when none are left.
  size_t available() {
    if (pos_ == end_) fill();
    return end_ - pos_;
  }
  // The buffered bytes start here; kReadPast bytes past the last of them
  // may be read too (they mean nothing), so that the scans can take whole
  // chunks.
  const unsigned char *peek() const { return buf_ + pos_; }
  // The bytes buffered and not yet taken, without refilling.
  size_t buffered() const { return end_ - pos_; }
  static constexpr size_t kReadPast = 64;
  void skip(size_t n) { pos_ += n; }
  // Makes at least n bytes (n at most kReadPast) buffered where the file
  // still holds them, keeping those not yet taken; returns how many are.
  size_t fetch(size_t n);

  bool error() const { return error_; }
  // Where the next byte to be taken stands in the file.
  int64_t tell() const { return offset_ - static_cast<int64_t>(end_ - pos_); }

 private:
  bool fill();
  // How many of n bytes may be read from offset_ on.
  size_t readable(size_t n) const {
    const int64_t left = limit_ - offset_;
    return left < static_cast<int64_t>(n) ? static_cast<size_t>(left > 0 ? left : 0) : n;
  }
  bool spool(int from);
  bool is_open() const { return fd_ >= 0 || mem_ != nullptr; }
  // Reads up to n bytes at place at of the file into dst: how many, or -1.
  ssize_t read_at(unsigned char *dst, size_t n, int64_t at) const;

  int fd_ = -1;
  bool owned_ = true;   // false for a shared file, which its owner closes
  FILE *spool_ = nullptr;
  const unsigned char *mem_ = nullptr;  // the bytes of a text in memory
  int64_t mem_size_ = 0;
  int64_t begin_ = 0;   // where the bytes read begin
  int64_t offset_ = 0;  // where the next read starts
  int64_t limit_ = INT64_MAX;  // where they end
  bool error_ = false;
  size_t pos_ = 0, end_ = 0;
  static constexpr size_t kBlock = 1 << 17;
  unsigned char buf_[kBlock + kReadPast] = {};
};

}  // namespace scrutext

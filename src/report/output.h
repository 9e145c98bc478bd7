// One buffered output path: the report and the error stream are each an
// Output, written to a file descriptor or collected in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace scrutext {

class Output {
 public:
  // Writes to the file descriptor fd; nothing is written before flush or a full buffer.
  explicit Output(int fd);
  // Collects everything in memory (tests, fuzzing, the page writer).
  Output();
  ~Output();
  Output(const Output &) = delete;
  Output &operator=(const Output &) = delete;

  void write(const char *s, size_t n);
  void puts(const char *s);
  void putc(char c);
  void putnum(int64_t v);
  // printf-style, for the rare messages with arguments.
  void printf(const char *fmt, ...) __attribute__((format(printf, 2, 3)));

  // Sends what is buffered; false when any write so far failed.
  bool flush();
  bool failed() const { return failed_; }

  // The collected text of an in-memory Output.
  const std::string &text() const { return mem_; }

 private:
  void drain();
  void send(const char *s, size_t n);

  int fd_;
  bool failed_ = false;
  size_t used_ = 0;
  std::string mem_;
  static constexpr size_t kBufSize = 1 << 16;
  char buf_[kBufSize];
};

}  // namespace scrutext

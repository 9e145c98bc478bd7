// Running one check of a byte string, as the program runs it, with the
// report collected in memory: shared by the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/check.h"
#include "report/textreport.h"
#include "switches/switches.h"

namespace scrutext::fuzz {

// A fuzz input: the first two bytes choose the switch letters (bits 0 to
// 10) and where the file's bytes stand (bits 11 to 15); the rest is the file.
struct FuzzCase {
  std::string switches;   // one switch argument, "-" and letters; "-" for none
  std::string text;       // the file
};
FuzzCase split_input(const uint8_t *data, size_t size);

// A query as the listener received it.
struct SeenQuery {
  int msg;
  int counter;
  int64_t line;
  int64_t column;
  std::string text;
};

// What one run gave.
struct CheckResult {
  int status = -1;
  std::string out, err;
  Options options;                // as the switches set them
  int64_t linecnt = 0;            // lines the checking pass read
  int64_t checked_linecnt = 0;
  std::vector<SeenQuery> queries;
  bool utf8 = false;              // the checking pass read the file as UTF-8
  int64_t lines_seen = 0;         // lines the listener was shown, numbered 1, 2, ...
  std::string line_bytes;         // their stored bytes, one after another
  std::vector<size_t> line_ends;  // where each of them ends in line_bytes
};

// Checks the named file with the given switch arguments, as main does:
// parse, adjust, procfile, the summary with flag O, the final flush.
CheckResult check_file(const char *path, const std::vector<std::string> &switches);

// The bytes as a regular file in memory (memfd), named /proc/self/fd/N.
class MemFile {
 public:
  explicit MemFile(const std::string &text);
  ~MemFile();
  MemFile(const MemFile &) = delete;
  MemFile &operator=(const MemFile &) = delete;
  const char *path() const { return path_; }

 private:
  int fd_;
  char path_[32];
};

// Checks the bytes as they come through a pipe, fed from a second thread.
CheckResult check_pipe(const std::string &text, const std::vector<std::string> &switches);

// Stops the run at once with a message: the invariant does not hold.
[[noreturn]] void fail(const char *what, const std::string &detail = "");

}  // namespace scrutext::fuzz

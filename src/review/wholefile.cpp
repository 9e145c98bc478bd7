/*
 * Reads until read returns 0 instead of asking for the size first, so a pipe works as well as a
 * regular file.
 */
#include "review/wholefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace scrutext::review {

std::optional<std::string> read_whole_file(const std::string &path, std::string &why) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buf[1 << 16];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  // Taken before close, which may change errno.
  if (n < 0) why = strerror(errno);  // a folder, or a failing disk
  close(fd);
  if (n < 0) return std::nullopt;
  return text;
}

}  // namespace scrutext::review

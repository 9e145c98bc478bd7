/*
 * Derives a page's file name from its book's and writes pages to a file or standard output.
 */
#include "view/pages.h"

#include <fcntl.h>
#include <unistd.h>

#include "view/page.h"

namespace scrutext::view {

std::string page_name(const std::string &file) {
  std::string base = file.substr(file.find_last_of('/') + 1);
  size_t dot = base.find_last_of('.');
  // A leading dot stays: "a/.txt" gives ".txt.html", "b.tar.gz" gives "b.tar.html".
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return (base.empty() ? std::string("book") : base) + ".html";
}

bool write_page_to(const char *path, const Book &book) {
  int fd = path == nullptr ? STDOUT_FILENO : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  Output page(fd);
  write_page(page, book);
  bool ok = page.flush();
  // A failed close may mean lost data, so it counts; standard output stays open.
  if (path != nullptr && close(fd) != 0) ok = false;
  return ok;
}

}  // namespace scrutext::view

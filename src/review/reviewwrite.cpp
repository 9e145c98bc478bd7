#include "review/reviewwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "review/jsonread.h"
#include "review/wholefile.h"

namespace scrutext::review {

namespace {

// Ordered, so that the members of a file read stay where its writer put them.
using OrderedJson = nlohmann::ordered_json;

OrderedJson mark_json(const Mark &m) {
  OrderedJson j = {{"fingerprint", m.fingerprint}, {"rule", m.rule}, {"line", m.line}, {"text", m.text}};
  if (m.note) j["note"] = *m.note;
  return j;
}

bool write_all(int fd, const std::string &s) {
  for (size_t done = 0; done < s.size();) {
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes text to path through a new file in the same folder, on disk
// before it takes the old one's place; mode: the old one's, or -1 for a
// new file's as the umask leaves it. Empty, or why not.
std::string replace_file(const std::string &path, const std::string &text, int mode) {
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp;
  int fd = -1;
  for (int k = 0; fd < 0 && k < 100; k++) {
    temp = dir + "/." + base + "." + std::to_string(getpid()) + "-" + std::to_string(k) + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return strerror(errno);
  bool ok = (mode < 0 || fchmod(fd, static_cast<mode_t>(mode)) == 0) && write_all(fd, text) && fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return strerror(err);
  }
  // The rename on disk too; a folder that cannot be synced loses nothing yet.
  int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    fsync(d);
    close(d);
  }
  return {};
}

}  // namespace

AddResult add_mark(const std::string &path, const Mark &mark, const std::optional<std::string> &book,
                   std::string &error) {
  OrderedJson doc;
  int mode = -1;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    std::string why;
    std::optional<std::string> text = read_whole_file(path, why);
    if (!text) {
      error = path + ": cannot be read: " + why;
      return AddResult::failed;
    }
    try {
      for (const Mark &m : parse_review(*text, path).marks)
        if (m.fingerprint == mark.fingerprint) return AddResult::present;
    } catch (const BadDocument &e) {
      error = path + ": " + e.what();
      return AddResult::failed;
    }
    doc = OrderedJson::parse(*text);  // valid, as parse_review found
    mode = static_cast<int>(st.st_mode & 07777);
  } else if (errno == ENOENT) {
    doc = {{"version", kReviewVersion}};
    if (book) doc["book"] = *book;
    doc["marks"] = OrderedJson::array();
  } else {
    error = path + ": cannot be read: " + strerror(errno);
    return AddResult::failed;
  }
  doc["marks"].push_back(mark_json(mark));
  // Indented as the page exports one, for people reading it; bytes that are
  // no UTF-8 (a line of an 8-bit book) as U+FFFD, since JSON holds none.
  std::string text = doc.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
  try {
    parse_review(text, path);  // the mark too is as the schema asks
  } catch (const BadDocument &e) {
    error = path + ": the mark would not be valid: " + e.what();
    return AddResult::failed;
  }
  std::string why = replace_file(path, text, mode);
  if (!why.empty()) {
    error = path + ": cannot be written: " + why;
    return AddResult::failed;
  }
  return AddResult::added;
}

}  // namespace scrutext::review

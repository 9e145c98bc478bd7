/*
 * Keeps Judge fine marks in a review file beside the book and answers whether a query has one.
 * reload brings the kept marks up to date when the file's stamp has changed, judge_fine writes a
 * mark, and judged_fine looks in memory without touching the disk. Documents with no local path,
 * and marks that could not be written, go to session_.
 */
#include "lsp/reviewjudgments.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "review/reviewfile.h"
#include "review/reviewwrite.h"

namespace scrutext::lsp {

namespace {

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The base name of a path, which a new review file gives as its book.
std::string base_name(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

std::optional<std::string> file_path(const std::string &uri) {
  const std::string scheme = "file://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  size_t slash = uri.find('/', scheme.size());
  if (slash == std::string::npos) return std::nullopt;
  std::string host = uri.substr(scheme.size(), slash - scheme.size());
  if (!host.empty() && host != "localhost") return std::nullopt;  // another machine's
  std::string path;
  for (size_t k = slash; k < uri.size(); k++) {
    if (uri[k] == '?' || uri[k] == '#') return std::nullopt;  // no file's name
    if (uri[k] != '%') {
      path += uri[k];
      continue;
    }
    // Both digits must lie inside the uri: "%41" gives 4 and 1, so 4 * 16 + 1 = 65, an "A". A
    // cut-off "%4" at the end fails the bound and is refused.
    int a = k + 2 < uri.size() ? hex(uri[k + 1]) : -1, b = a >= 0 ? hex(uri[k + 2]) : -1;
    if (b < 0 || (a == 0 && b == 0)) return std::nullopt;  // a bad escape, or a NUL
    path += static_cast<char>(a * 16 + b);
    k += 2;
  }
  return path;
}

std::string ReviewJudgments::reload(const std::string &uri) {
  std::optional<std::string> book = file_path(uri);
  if (!book) return {};
  std::string path = review::review_path(*book);
  Stamp now;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    now = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  } else if (errno != ENOENT) {
    // Marked present so that it differs from a missing file and read_review is tried.
    now = {true, 0, 0, 0, 0};  // a file that cannot be looked at: read_review tells why
  }
  Kept &kept = files_[uri];
  if (kept.read == now) return {};
  // Stamped before the read, so a file that fails to read is reported once and not tried again
  // until its stamp changes. The old marks are dropped first and do not outlive such a failure.
  kept.read = now;
  kept.marks = review::MarkIndex();
  kept.file = review::ReviewFile();
  kept.added.clear();
  if (!now.present) return {};
  std::string error;
  std::optional<review::ReviewFile> file = review::read_review(path, error);
  if (!file) return "the review file is not used: " + error;
  kept.file = std::move(*file);
  kept.marks = review::MarkIndex(kept.file.marks);
  return {};
}

std::string ReviewJudgments::judge_fine(const std::string &uri, const JudgeKey &key) {
  std::optional<std::string> book = file_path(uri);
  if (!book) return session_.judge_fine(uri, key);
  std::string error;
  review::Mark mark{key.fingerprint, key.rule, key.line, key.text, std::nullopt};
  if (review::add_mark(review::review_path(*book), mark, base_name(*book), error) == review::AddResult::failed) {
    session_.judge_fine(uri, key);
    return "Judge fine: " + error + "; the query is set aside until the server ends";
  }
  // For a uri not loaded yet this makes an entry with no stamp, so the next reload still reads the
  // file.
  files_[uri].added.insert(key.fingerprint);  // until the file is read again
  return {};
}

bool ReviewJudgments::judged_fine(const std::string &uri, const JudgeKey &key) const {
  if (session_.judged_fine(uri, key)) return true;
  auto it = files_.find(uri);
  if (it == files_.end()) return false;
  const Kept &kept = it->second;
  // A mark added since the last read matches by fingerprint alone; marks from the file are looked
  // up by fingerprint, rule and word.
  return kept.added.count(key.fingerprint) > 0 || kept.marks.find({key.fingerprint, key.rule, key.word}) != nullptr;
}

}  // namespace scrutext::lsp

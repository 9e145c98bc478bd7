#include "view/reviews.h"

#include <sys/stat.h>

#include <cerrno>

#include "review/baselineread.h"
#include "view/texts.h"
#include "view/uri.h"

namespace scrutext::view {

namespace {

// Whether a baseline's book is the file of this name: the same artifact
// URI, a SARIF baseline's as it stands, a JSON one's made from its name.
bool same_book(const review::BaselineBook &book, const std::string &name, const std::string &cwd) {
  ArtifactUri mine = artifact_uri(name, cwd);
  ArtifactUri theirs = book.uri ? ArtifactUri{book.name, book.relative} : artifact_uri(book.name, cwd);
  return mine.uri == theirs.uri && mine.relative == theirs.relative;
}

// The baseline's book of a file: the one of its path, or, when both runs
// hold one book alone, that one whatever its name.
const review::BaselineBook *book_of(const review::Baseline &b, const Plan &p, const std::string &name) {
  for (const review::BaselineBook &book : b.books)
    if (same_book(book, name, p.cwd)) return &book;
  if (b.books.size() == 1 && p.files.size() == 1) return &b.books[0];
  return nullptr;
}

// Whether a file is there to be read (or to fail reading); a missing one is no fault.
bool present(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// The option that takes a document of this kind, as a message ends with it.
const char *option_for(review::DocumentKind kind) {
  switch (kind) {
    case review::DocumentKind::review_file: return kGiveWithReview;
    case review::DocumentKind::sarif_log:
    case review::DocumentKind::json_lines: return kGiveWithBaseline;
    case review::DocumentKind::other: break;
  }
  return "";
}

}  // namespace

std::string read_reviews(const ViewOptions &o, Plan &p) {
  std::string error;
  review::DocumentKind wrong = review::DocumentKind::other;
  if (o.baseline != nullptr) {
    p.baseline = review::read_baseline(o.baseline, error, &wrong);
    if (!p.baseline) return "scrutext-view: " + error + option_for(wrong) + "\n";
    for (const std::string &f : p.files) p.baseline_books.push_back(book_of(*p.baseline, p, f));
  }
  p.reviews.resize(p.files.size());
  if (o.no_review) return {};
  for (size_t k = 0; k < p.files.size(); k++) {
    std::string path = o.review != nullptr ? o.review : review::review_path(p.files[k]);
    if (o.review == nullptr && !present(path)) continue;
    p.reviews[k] = review::read_review(path, error, &wrong);
    if (!p.reviews[k]) return "scrutext-view: " + error + option_for(wrong) + "\n";
  }
  return {};
}

}  // namespace scrutext::view

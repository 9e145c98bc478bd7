// Judgments kept in the book's review file, BOOK.review.json beside a
// file:// document, where scrutext-view honours them; for any other
// document, and where the file cannot be written, for the session.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "lsp/judgment.h"
#include "review/markindex.h"
#include "review/reviewfile.h"

namespace scrutext::lsp {

// The local path of a file:// URI (with no host or localhost), its
// %-escapes decoded; nullopt for any other URI.
std::optional<std::string> file_path(const std::string &uri);

class ReviewJudgments : public Judgments {
 public:
  std::string reload(const std::string &uri) override;
  std::string judge_fine(const std::string &uri, const JudgeKey &key) override;
  bool judged_fine(const std::string &uri, const JudgeKey &key) const override;

 private:
  // Which version of a review file was read: none while there is none.
  struct Stamp {
    bool present = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtime_ns = 0;
    bool operator==(const Stamp &) const = default;
  };
  struct Kept {
    std::optional<Stamp> read;        // nothing read yet
    review::ReviewFile file;          // as read
    review::MarkIndex marks;          // of file
    std::set<std::string> added;      // the fingerprints judged since it was read
  };
  std::map<std::string, Kept> files_;  // by the document's uri
  SessionJudgments session_;
};

}  // namespace scrutext::lsp

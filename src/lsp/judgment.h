// "Judge fine": a proof-reader's word that a query is no fault. A judgment
// names the query by its fingerprint (review/fingerprint.h), as a review
// file does, so that it holds while the query's line is untouched,
// wherever the line moves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "review/markindex.h"
#include "review/reviewfile.h"

namespace scrutext::lsp {

// A query as a judgment names it: its fingerprint, and for the mark that
// keeps it, its rule, line and the line's text as the fingerprint reads it.
struct JudgeKey {
  std::string fingerprint;
  std::string rule;
  int64_t line = 0;
  std::string text;
  // A remembered word's (review/markindex.h), the text's bytes, by which a
  // mark finds the word wherever its first use moves; empty for another
  // query. Not sent to the client: the diagnostic's data need not carry it.
  std::string word;

  // One query is one fingerprint.
  bool operator==(const JudgeKey &o) const { return fingerprint == o.fingerprint; }

  nlohmann::json to_json() const;
  // false when the value is no key.
  static bool from_json(const nlohmann::json &value, JudgeKey &out);
};

// Where judgments are kept: for the session, or in a review file beside
// the book (lsp/reviewjudgments.h).
class Judgments {
 public:
  virtual ~Judgments() = default;
  // Looks again at where the judgments of document uri are kept, which
  // may have changed since; judged_fine answers from what it found. A
  // problem to tell the proof-reader, once, or empty.
  virtual std::string reload(const std::string & /*uri*/) { return {}; }
  // Judges the query fine; what kept the judgment from being kept for
  // good, or empty.
  virtual std::string judge_fine(const std::string &uri, const JudgeKey &key) = 0;
  virtual bool judged_fine(const std::string &uri, const JudgeKey &key) const = 0;
};

// Judgments for as long as the server runs, found as a review file's
// marks are: a remembered word's by its rule and word as well.
class SessionJudgments : public Judgments {
 public:
  std::string judge_fine(const std::string &uri, const JudgeKey &key) override;
  bool judged_fine(const std::string &uri, const JudgeKey &key) const override;

 private:
  struct Judged {
    std::vector<review::Mark> marks;
    review::MarkIndex index;  // of marks, made again as one is added
  };
  std::map<std::string, Judged> fine_;  // by uri
};

}  // namespace scrutext::lsp

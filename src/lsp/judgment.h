// "Judge fine": a proof-reader's word that a query is no fault. A judgment
// names the query by its rule, the text of its line and what it names, so
// that it holds while that line is untouched, wherever the line moves.
#pragma once

#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

namespace scrutext::lsp {

struct JudgeKey {
  std::string rule;
  std::string line;   // the text of the line the query echoes
  std::string named;  // what the query names

  auto operator<=>(const JudgeKey &) const = default;

  nlohmann::json to_json() const;
  // false when the value is no key.
  static bool from_json(const nlohmann::json &value, JudgeKey &out);
};

// Where judgments are kept. The server keeps them for its session; a
// review file beside the book could keep them for good.
class Judgments {
 public:
  virtual ~Judgments() = default;
  // uri: the document the query is in.
  virtual void judge_fine(const std::string &uri, const JudgeKey &key) = 0;
  virtual bool judged_fine(const std::string &uri, const JudgeKey &key) const = 0;
};

// Judgments for as long as the server runs.
class SessionJudgments : public Judgments {
 public:
  void judge_fine(const std::string &uri, const JudgeKey &key) override;
  bool judged_fine(const std::string &uri, const JudgeKey &key) const override;

 private:
  std::set<std::pair<std::string, JudgeKey>> fine_;
};

}  // namespace scrutext::lsp

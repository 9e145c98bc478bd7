#include "lsp/judgment.h"

namespace scrutext::lsp {

nlohmann::json JudgeKey::to_json() const {
  return {{"rule", rule}, {"line", line}, {"named", named}};
}

bool JudgeKey::from_json(const nlohmann::json &value, JudgeKey &out) {
  if (!value.is_object()) return false;
  for (const char *field : {"rule", "line", "named"}) {
    auto it = value.find(field);
    if (it == value.end() || !it->is_string()) return false;
  }
  out.rule = value["rule"].get<std::string>();
  out.line = value["line"].get<std::string>();
  out.named = value["named"].get<std::string>();
  return true;
}

void SessionJudgments::judge_fine(const std::string &uri, const JudgeKey &key) { fine_.insert({uri, key}); }

bool SessionJudgments::judged_fine(const std::string &uri, const JudgeKey &key) const {
  return fine_.count({uri, key}) > 0;
}

}  // namespace scrutext::lsp

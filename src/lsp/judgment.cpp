/*
 * Writes a query's key as JSON, reads such a value back with its types checked, and keeps the
 * session's judgments in memory by document uri.
 */
#include "lsp/judgment.h"

#include "review/fingerprint.h"

namespace scrutext::lsp {

nlohmann::json JudgeKey::to_json() const {
  return {{"fingerprint", fingerprint}, {"rule", rule}, {"line", line}, {"text", text}};
}

bool JudgeKey::from_json(const nlohmann::json &value, JudgeKey &out) {
  if (!value.is_object()) return false;
  // Types are tested before get, which throws on a mismatch.
  for (const char *field : {"fingerprint", "rule", "text"}) {
    auto it = value.find(field);
    if (it == value.end() || !it->is_string()) return false;
  }
  auto line = value.find("line");
  if (line == value.end() || !line->is_number_integer() || line->get<int64_t>() < 1) return false;
  // From here out is being written, so a failed fingerprint test leaves it changed. word is not
  // part of the JSON and stays as it was.
  out.fingerprint = value["fingerprint"].get<std::string>();
  if (!review::is_fingerprint(out.fingerprint)) return false;
  out.rule = value["rule"].get<std::string>();
  out.line = line->get<int64_t>();
  out.text = value["text"].get<std::string>();
  return true;
}

std::string SessionJudgments::judge_fine(const std::string &uri, const JudgeKey &key) {
  Judged &judged = fine_[uri];
  judged.marks.push_back({key.fingerprint, key.rule, key.line, key.text, std::nullopt});
  // judged_fine() looks in the index alone, so it must be rebuilt after the mark is added.
  judged.index = review::MarkIndex(judged.marks);
  return {};
}

bool SessionJudgments::judged_fine(const std::string &uri, const JudgeKey &key) const {
  auto it = fine_.find(uri);
  return it != fine_.end() && it->second.index.find({key.fingerprint, key.rule, key.word}) != nullptr;
}

}  // namespace scrutext::lsp

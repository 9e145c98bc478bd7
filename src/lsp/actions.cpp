// The code action "Judge fine", which sets a query aside, and the command
// that carries it out. No action edits the book's text.
#include <set>

#include "lsp/params.h"
#include "lsp/server.h"

namespace scrutext::lsp {

namespace {

bool before(const json &a, const json &b) {
  return a["line"] < b["line"] || (a["line"] == b["line"] && a["character"] < b["character"]);
}

// Whether two ranges meet; a range of no width meets what holds its place.
bool meet(const json &a, const json &b) { return !before(a["end"], b["start"]) && !before(b["end"], a["start"]); }

bool names(const json &given, const Diagnostic &d) {
  if (!given.is_object()) return false;
  JudgeKey key;
  if (given.contains("data") && JudgeKey::from_json(given["data"], key)) return key == d.key;
  return given.value("range", json()) == d.json["range"] && given.value("code", json()) == d.json["code"] &&
         given.value("message", json()) == d.json["message"];
}

json judge_action(const std::string &uri, const json &diagnostic, const JudgeKey &key) {
  json argument = key.to_json();
  argument["uri"] = uri;
  return {{"title", "Judge fine: " + diagnostic.value("message", std::string())},
          {"kind", "quickfix"},
          {"diagnostics", json::array({diagnostic})},
          {"command", {{"title", "Judge fine"}, {"command", kJudgeFine}, {"arguments", json::array({argument})}}}};
}

}  // namespace

json Server::code_actions(const json &params) {
  std::string uri = document_uri(params);
  Range asked = range_at(params, "range");
  json actions = json::array();
  auto it = open_.find(uri);
  if (it == open_.end() || !it->second.checked) return actions;
  json range = {{"start", {{"line", asked.start.line}, {"character", asked.start.character}}},
                {"end", {{"line", asked.end.line}, {"character", asked.end.character}}}};
  const json none = json::array();
  const json &context = params.contains("context") ? object_at(params, "context") : json::object();
  const json &given = context.contains("diagnostics") && context["diagnostics"].is_array() ? context["diagnostics"] : none;
  // Each of the server's diagnostics that the client names, known by its
  // data or, as not every client gives that back, by its place, rule and
  // message; where it names none of them, those that lie in the range.
  std::vector<const Diagnostic *> named, in_range;
  for (const Diagnostic &d : it->second.diagnostics) {
    if (!d.judgeable || judgments_->judged_fine(uri, d.key)) continue;
    if (meet(d.json["range"], range)) in_range.push_back(&d);
    for (const json &g : given)
      if (names(g, d)) {
        named.push_back(&d);
        break;
      }
  }
  std::set<JudgeKey> offered;  // one action for queries of one key, which it sets aside together
  for (const Diagnostic *d : named.empty() ? in_range : named)
    if (offered.insert(d->key).second) actions.push_back(judge_action(uri, d->json, d->key));
  return actions;
}

json Server::execute(const json &params) {
  std::string command = string_at(params, "command");
  if (command != kJudgeFine) throw BadParams("no command " + command);
  auto arguments = params.find("arguments");
  JudgeKey key;
  if (arguments == params.end() || !arguments->is_array() || arguments->empty() || !(*arguments)[0].is_object() ||
      !JudgeKey::from_json((*arguments)[0], key))
    throw BadParams(command + " needs an argument with the uri, rule, line and named text of a query");
  std::string uri = string_at((*arguments)[0], "uri");
  judgments_->judge_fine(uri, key);
  auto it = open_.find(uri);
  if (it != open_.end() && it->second.checked) {
    it->second.result_id = ++serial_;
    if (push_) publish(uri, it->second);
  }
  refresh();
  return nullptr;
}

}  // namespace scrutext::lsp

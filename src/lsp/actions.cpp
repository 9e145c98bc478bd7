// The code action "Judge fine", which sets a query aside, and the command
// that carries it out. No action edits the book's text.
#include <set>

#include "lsp/params.h"
#include "lsp/server.h"

namespace scrutext::lsp {

namespace {

constexpr int kMessageWarning = 2;

bool before(Position a, Position b) { return a.line < b.line || (a.line == b.line && a.character < b.character); }

// Whether two ranges meet; a range of no width meets what holds its place.
bool meet(const Range &a, const Range &b) { return !before(a.end, b.start) && !before(b.end, a.start); }

bool names(const json &given, const Diagnostic &d) {
  if (!given.is_object()) return false;
  JudgeKey key;
  if (given.contains("data") && JudgeKey::from_json(given["data"], key)) return key == d.key;
  try {
    Range r = range_at(given, "range");
    return r.start.line == d.range.start.line && r.start.character == d.range.start.character &&
           r.end.line == d.range.end.line && r.end.character == d.range.end.character &&
           given.value("code", json()) == d.code && given.value("message", json()) == d.message;
  } catch (const BadParams &) {
    return false;
  }
}

json judge_action(const std::string &uri, const Diagnostic &d) {
  json argument = d.key.to_json();
  argument["uri"] = uri;
  return {{"title", "Judge fine: " + d.message},
          {"kind", "quickfix"},
          {"diagnostics", json::array({json::parse(d.json)})},
          {"command", {{"title", "Judge fine"}, {"command", kJudgeFine}, {"arguments", json::array({argument})}}}};
}

}  // namespace

json Server::code_actions(const json &params) {
  std::string uri = document_uri(params);
  Range asked = range_at(params, "range");
  json actions = json::array();
  auto it = open_.find(uri);
  if (it == open_.end() || !it->second.checked) return actions;
  const json none = json::array();
  const json &context = params.contains("context") ? object_at(params, "context") : json::object();
  const json &given = context.contains("diagnostics") && context["diagnostics"].is_array() ? context["diagnostics"] : none;
  // Each of the server's diagnostics that the client names, known by its
  // data or, as not every client gives that back, by its place, rule and
  // message; where it names none of them, those that lie in the range.
  std::vector<const Diagnostic *> named, in_range;
  reload_judgments(uri);
  for (const Diagnostic &d : it->second.diagnostics) {
    if (!d.judgeable || judgments_->judged_fine(uri, d.key)) continue;
    if (meet(d.range, asked)) in_range.push_back(&d);
    for (const json &g : given)
      if (names(g, d)) {
        named.push_back(&d);
        break;
      }
  }
  std::set<std::string> offered;  // one action for a query that the client names twice
  for (const Diagnostic *d : named.empty() ? in_range : named)
    if (offered.insert(d->key.fingerprint).second) actions.push_back(judge_action(uri, *d));
  return actions;
}

json Server::execute(const json &params) {
  std::string command = string_at(params, "command");
  if (command != kJudgeFine) throw BadParams("no command " + command);
  auto arguments = params.find("arguments");
  JudgeKey key;
  if (arguments == params.end() || !arguments->is_array() || arguments->empty() || !(*arguments)[0].is_object() ||
      !JudgeKey::from_json((*arguments)[0], key))
    throw BadParams(command + " needs an argument with the uri, fingerprint, rule, line and text of a query");
  std::string uri = string_at((*arguments)[0], "uri");
  std::string problem = judgments_->judge_fine(uri, key);
  if (!problem.empty())
    out_.send(notification("window/showMessage", {{"type", kMessageWarning}, {"message", "scrutext-lsp: " + problem}}));
  auto it = open_.find(uri);
  if (it != open_.end() && it->second.checked) {
    it->second.result_id = ++serial_;
    if (push_) publish(uri, it->second);
  }
  refresh();
  return nullptr;
}

}  // namespace scrutext::lsp

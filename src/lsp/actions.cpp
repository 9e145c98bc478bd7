// The code action "Judge fine", which sets a query aside, and the command
// that carries it out. No action edits the book's text.
#include <set>

#include "lsp/server.h"

namespace scrutext::lsp {

namespace {

constexpr int kMessageWarning = 2;

bool before(Position a, Position b) { return a.line < b.line || (a.line == b.line && a.character < b.character); }

bool same(Position a, Position b) { return a.line == b.line && a.character == b.character; }

// Whether two ranges meet; a range of no width meets what holds its place.
bool meet(const Range &a, const Range &b) { return !before(a.end, b.start) && !before(b.end, a.start); }

bool names(const GivenDiagnostic &given, const Diagnostic &d) {
  if (given.key) return *given.key == d.key;
  return given.range && given.code && given.message && same(given.range->start, d.range.start) &&
         same(given.range->end, d.range.end) && *given.code == d.code && *given.message == d.message;
}

}  // namespace

void Server::code_actions(const json &id, CodeActionParams params) {
  auto it = open_.find(params.uri);
  Diagnostics diagnostics = it != open_.end() && it->second.checked ? it->second.diagnostics : nullptr;
  post(Actions{id, std::move(params), std::move(diagnostics)});
}

void Server::execute(const json &id, JudgeFineParams params) {
  std::string uri = params.uri;
  post(Judge{std::move(params)});
  auto it = open_.find(uri);
  if (it != open_.end() && it->second.checked) {
    it->second.result_id = ++serial_;
    if (push_) post(Publish{uri, it->second.doc.version(), it->second.diagnostics});
  }
  refresh();
  post(Done{id});
}

// Each of the diagnostics that the client names, known by its data or, as
// not every client gives that back, by its place, rule and message; where
// it names none of them, those that lie in the range.
void Server::send_actions(const Actions &m) {
  std::vector<const Diagnostic *> named, in_range;
  for (const Diagnostic *d : visible(m.asked.uri, m.diagnostics)) {
    if (!d->judgeable) continue;
    if (meet(d->range, m.asked.range)) in_range.push_back(d);
    for (const GivenDiagnostic &g : m.asked.given)
      if (names(g, *d)) {
        named.push_back(d);
        break;
      }
  }
  std::set<std::string> offered;  // one action for a query that the client names twice
  std::vector<const Diagnostic *> chosen;
  for (const Diagnostic *d : named.empty() ? in_range : named)
    if (offered.insert(d->key.fingerprint).second) chosen.push_back(d);
  out_.send_text(actions_text(m, chosen));
}

void Server::send_judge(const Judge &m) {
  std::string problem = judgments_->judge_fine(m.judged.uri, m.judged.key);
  if (!problem.empty()) out_.send_text(note_text({kMessageWarning, problem, true}));
}

}  // namespace scrutext::lsp

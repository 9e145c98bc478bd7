// The open documents: their changes, their checks, and the diagnostics
// that are published or pulled.
#include <algorithm>

#include "lsp/server.h"

namespace scrutext::lsp {

namespace {

constexpr int kLogWarning = 2;

}  // namespace

void Server::did_open(DidOpenParams params) {
  Open open{Document(std::move(params.text), params.version), false, nullptr, 0, {}};
  auto [it, fresh] = open_.insert_or_assign(params.uri, std::move(open));
  submit(it->first, it->second);
}

// Applies the changes in order, each to the text the one before it left. A refused range is logged
// and skipped while the others still count, and one check is submitted for the final text.
void Server::did_change(DidChangeParams params) {
  auto it = open_.find(params.uri);
  if (it == open_.end()) {
    log(kLogWarning, "didChange: " + params.uri + " is not open; the change is ignored");
    return;
  }
  Open &open = it->second;
  for (const TextChange &c : params.changes)
    if (!open.doc.change(c.range, c.text, encoding_))
      log(kLogWarning, "didChange: a range that ends before it starts is ignored");
  open.doc.set_version(params.version);
  open.checked = false;
  submit(it->first, open);
}

void Server::did_close(const std::string &uri) {
  auto it = open_.find(uri);
  if (it == open_.end()) return;
  // Pulls still waiting are answered here with no diagnostics, because checked() drops results for
  // a document it cannot find.
  for (const json &id : it->second.pulls) post(Report{id, uri, "", nullptr});
  open_.erase(it);
  checker_.forget(uri);
  if (push_) post(Publish{uri, std::nullopt, nullptr});
}

void Server::did_change_configuration(const std::optional<json> &options) {
  if (!options) return;  // not ours
  Settings next = settings_;
  for (const auto &problem : next.update(*options)) log(kLogWarning, problem);
  if (next == settings_) return;
  settings_ = next;
  // Raised before the jobs are submitted, since each job carries the number and checked() discards
  // results of an older one.
  ++generation_;
  for (auto &[uri, open] : open_) {
    open.checked = false;
    submit(uri, open);
  }
  refresh();
}

void Server::submit(const std::string &uri, const Open &open) {
  checker_.submit({uri, open.doc.version(), generation_, open.doc.text(), open.doc.shared_lines(), settings_, encoding_});
}

void Server::checked(Checked done) {
  {
    std::lock_guard lock(mutex_);
    auto it = open_.find(done.job.uri);
    if (it == open_.end()) return;
    // The texts are compared by pointer, not content. A document closed and opened again under the
    // same version number has a new string, so a result for the earlier one is still told apart.
    Open &open = it->second;
    // Only the latest version's diagnostics, under the present settings, count.
    if (open.doc.version() != done.job.version || open.doc.text() != done.job.text ||
        done.job.generation != generation_)
      return;
    open.diagnostics = std::make_shared<const std::vector<Diagnostic>>(std::move(done.diagnostics));
    open.checked = true;
    // A new id for each accepted result lets a later pull tell whether the client already has it.
    open.result_id = ++serial_;
    if (push_) post(Publish{done.job.uri, open.doc.version(), open.diagnostics});
    // These pulls came while no current result existed. They pass no previous id, so the
    // comparison in answer() is false for them.
    for (const json &id : open.pulls) answer(id, done.job.uri, open, std::nullopt);
    open.pulls.clear();
    if (trace_ != "off")
      post(Trace{"checked " + done.job.uri + " version " + std::to_string(done.job.version) + ": " +
                 std::to_string(open.diagnostics->size()) + " diagnostics"});
  }
  flush();
}

// The last field of the report says whether the client already holds this result: with result_id
// 7, a previous id of "7" makes it true, another id or none makes it false.
void Server::answer(const json &id, const std::string &uri, const Open &open,
                    const std::optional<std::string> &previous) {
  std::string result = std::to_string(open.result_id);
  post(Report{id, uri, result, open.diagnostics, previous == result});
}

// A document that is not open gets an empty report at once, and one whose check is pending keeps
// the id until checked() answers it.
void Server::pull(const json &id, const PullParams &params) {
  auto it = open_.find(params.uri);
  if (it == open_.end())
    post(Report{id, params.uri, "", nullptr});
  else if (!it->second.checked)
    it->second.pulls.push_back(id);
  else
    answer(id, params.uri, it->second, params.previous_result_id);
}

// Finds a request only while it waits in some document's pulls; for one already answered nothing
// is posted.
void Server::cancel(const json &id) {
  for (auto &[uri, open] : open_) {
    auto waiting = std::find(open.pulls.begin(), open.pulls.end(), id);
    if (waiting == open.pulls.end()) continue;
    post(Failure{id, kRequestCancelled, "the request was cancelled"});
    open.pulls.erase(waiting);
    return;
  }
}

void Server::refresh() {
  if (refreshes_) post(Refresh{++serial_});
}

}  // namespace scrutext::lsp

// The open documents: their changes, their checks, and the diagnostics
// that are published or pulled.
#include <algorithm>

#include "lsp/params.h"
#include "lsp/server.h"

namespace scrutext::lsp {

namespace {

constexpr int kLogWarning = 2;

json full_report(const std::string &id, json items) {
  return {{"kind", "full"}, {"resultId", id}, {"items", std::move(items)}};
}

}  // namespace

void Server::did_open(json &params) {
  object_at(params, "textDocument");
  json &doc = params["textDocument"];
  std::string uri = string_at(doc, "uri");
  int64_t version = integer_at(doc, "version");
  Open open{Document(take_string(doc, "text"), version), false, {}, 0, {}};
  auto [it, fresh] = open_.insert_or_assign(uri, std::move(open));
  submit(uri, it->second);
}

void Server::did_change(json &params) {
  const json &doc = object_at(params, "textDocument");
  std::string uri = string_at(doc, "uri");
  int64_t version = integer_at(doc, "version");
  auto it = open_.find(uri);
  if (it == open_.end()) {
    log(kLogWarning, "didChange: " + uri + " is not open; the change is ignored");
    return;
  }
  auto changes = params.find("contentChanges");
  if (changes == params.end() || !changes->is_array()) throw BadParams("\"contentChanges\" must be an array");
  Open &open = it->second;
  for (json &c : *changes) {
    std::string text = take_string(c, "text");
    std::optional<Range> range;
    if (c.contains("range")) range = range_at(c, "range");
    if (!open.doc.change(range, text, encoding_))
      log(kLogWarning, "didChange: a range that ends before it starts is ignored");
  }
  open.doc.set_version(version);
  open.checked = false;
  submit(uri, open);
}

void Server::did_close(const json &params) {
  std::string uri = document_uri(params);
  auto it = open_.find(uri);
  if (it == open_.end()) return;
  for (const json &id : it->second.pulls) out_.send(reply(id, full_report("", json::array())));
  open_.erase(it);
  checker_.forget(uri);
  if (push_) out_.send(notification("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}}));
}

void Server::did_change_configuration(const json &params) {
  json settings = params.value("settings", json::object());
  const json *options = section(settings);
  if (!options) return;  // not ours
  Settings next = settings_;
  for (const auto &problem : next.update(*options)) log(kLogWarning, problem);
  if (next == settings_) return;
  settings_ = next;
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
  std::lock_guard lock(mutex_);
  auto it = open_.find(done.job.uri);
  if (it == open_.end()) return;
  Open &open = it->second;
  // Only the latest version's diagnostics, under the present settings, count.
  if (open.doc.version() != done.job.version || open.doc.text() != done.job.text || done.job.generation != generation_)
    return;
  open.diagnostics = std::move(done.diagnostics);
  open.checked = true;
  open.result_id = ++serial_;
  if (push_) publish(done.job.uri, open);
  for (const json &id : open.pulls) answer(id, done.job.uri, open, nullptr);
  open.pulls.clear();
  if (trace_ != "off")
    out_.send(notification("$/logTrace", {{"message", "checked " + done.job.uri + " version " +
                                                          std::to_string(done.job.version) + ": " +
                                                          std::to_string(open.diagnostics.size()) + " diagnostics"}}));
}

void Server::reload_judgments(const std::string &uri) {
  std::string problem = judgments_->reload(uri);
  if (!problem.empty()) log(kLogWarning, problem);
}

std::string Server::visible(const std::string &uri, const Open &open) {
  reload_judgments(uri);
  std::string items = "[";
  for (const Diagnostic &d : open.diagnostics) {
    if (d.judgeable && judgments_->judged_fine(uri, d.key)) continue;
    if (items.size() > 1) items += ',';
    items += d.json;
  }
  return items + "]";
}

void Server::publish(const std::string &uri, const Open &open) {
  out_.send_text(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" + serialize(uri) +
                 R"(,"version":)" + std::to_string(open.doc.version()) + R"(,"diagnostics":)" + visible(uri, open) + "}}");
}

void Server::answer(const json &id, const std::string &uri, const Open &open, const json &previous) {
  std::string result = std::to_string(open.result_id);
  if (previous.is_string() && previous.get<std::string>() == result) {
    out_.send(reply(id, {{"kind", "unchanged"}, {"resultId", result}}));
    return;
  }
  out_.send_text(R"({"jsonrpc":"2.0","id":)" + serialize(id) + R"(,"result":{"kind":"full","resultId":)" +
                 serialize(result) + R"(,"items":)" + visible(uri, open) + "}}");
}

void Server::pull(const json &id, const json &params) {
  std::string uri = document_uri(params);
  auto it = open_.find(uri);
  if (it == open_.end()) {
    out_.send(reply(id, full_report("", json::array())));
  } else if (!it->second.checked) {
    it->second.pulls.push_back(id);
  } else {
    answer(id, uri, it->second, params.value("previousResultId", json()));
  }
}

void Server::cancel(const json &params) {
  auto id = params.find("id");
  if (id == params.end()) throw BadParams("\"id\" is missing");
  for (auto &[uri, open] : open_) {
    auto waiting = std::find(open.pulls.begin(), open.pulls.end(), *id);
    if (waiting == open.pulls.end()) continue;
    out_.send(reply_error(*id, kRequestCancelled, "the request was cancelled"));
    open.pulls.erase(waiting);
    return;
  }
}

void Server::refresh() {
  if (refreshes_) out_.send({{"jsonrpc", "2.0"}, {"id", "scrutext-refresh-" + std::to_string(++serial_)},
                             {"method", "workspace/diagnostic/refresh"}});
}

}  // namespace scrutext::lsp

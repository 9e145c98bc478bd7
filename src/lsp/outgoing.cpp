/*
 * Turns the server's messages into JSON-RPC text. The small ones are built as JSON values by
 * reply, reply_error or notification and go through serialize; full lists of diagnostics are
 * instead joined from their kept texts inside a hand-written frame. The caller chooses which
 * diagnostics go out and passes them as items; the diagnostics held in the message itself are not
 * read here.
 */
#include "lsp/outgoing.h"

#ifndef SCRUTEXT_VERSION
#define SCRUTEXT_VERSION "0"
#endif

namespace scrutext::lsp {

namespace {

// The diagnostics as a JSON array, of the texts they keep.
std::string items_text(const std::vector<const Diagnostic *> &items) {
  // Two brackets, then each text with one comma: texts of 10 and 20 bytes reserve 34 for an output
  // of 33, so out does not grow while it is filled.
  size_t size = 2;
  for (const Diagnostic *d : items) size += d->json.size() + 1;
  std::string out;
  out.reserve(size);
  out += '[';
  for (const Diagnostic *d : items) {
    if (out.size() > 1) out += ',';
    out += d->json;
  }
  return out + ']';
}

// The command's argument is the diagnostic's key with the uri added, the shape read_judge_fine
// reads back when the client runs the command. The kept text is parsed because the action embeds
// the diagnostic as a JSON value.
json judge_action(const std::string &uri, const Diagnostic &d) {
  json argument = d.key.to_json();
  argument["uri"] = uri;
  return {{"title", "Judge fine: " + d.message},
          {"kind", "quickfix"},
          {"diagnostics", json::array({json::parse(d.json)})},
          {"command", {{"title", "Judge fine"}, {"command", kJudgeFine}, {"arguments", json::array({argument})}}}};
}

}  // namespace

std::string initialized_text(const Initialized &m) {
  return serialize(reply(
      m.id,
      {
          {"capabilities",
           {{"positionEncoding", name(m.encoding)},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
            {"diagnosticProvider",
             {{"identifier", "scrutext"}, {"interFileDependencies", false}, {"workspaceDiagnostics", false}}},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"executeCommandProvider", {{"commands", {kJudgeFine}}}}}},
          {"serverInfo", {{"name", "scrutext-lsp"}, {"version", SCRUTEXT_VERSION}}},
      }));
}

std::string done_text(const Done &m) { return serialize(reply(m.id, nullptr)); }

std::string failure_text(const Failure &m) { return serialize(reply_error(m.id, m.code, m.message)); }

std::string note_text(const Note &m) {
  return serialize(notification(m.shown ? "window/showMessage" : "window/logMessage",
                                {{"type", m.type}, {"message", "scrutext-lsp: " + m.message}}));
}

std::string trace_text(const Trace &m) { return serialize(notification("$/logTrace", {{"message", m.message}})); }

// As a request it needs an id: serial 3 gives "scrutext-refresh-3".
std::string refresh_text(const Refresh &m) {
  return serialize({{"jsonrpc", "2.0"},
                    {"id", "scrutext-refresh-" + std::to_string(m.serial)},
                    {"method", "workspace/diagnostic/refresh"}});
}

// A book's diagnostics are many: their message is joined from the texts
// they keep rather than made a JSON value again.
std::string publish_text(const Publish &m, const std::vector<const Diagnostic *> &items) {
  // Without a version the array is empty whatever items holds, which clears the diagnostics the
  // client shows.
  if (!m.version)
    return serialize(
        notification("textDocument/publishDiagnostics", {{"uri", m.uri}, {"diagnostics", json::array()}}));
  // The uri passes through serialize to be quoted and escaped; the kept texts go in as they are,
  // so each must already be valid JSON.
  return R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" + serialize(m.uri) +
         R"(,"version":)" + std::to_string(*m.version) + R"(,"diagnostics":)" + items_text(items) + "}}";
}

std::string report_text(const Report &m, const std::vector<const Diagnostic *> &items) {
  if (m.unchanged) return serialize(reply(m.id, {{"kind", "unchanged"}, {"resultId", m.result_id}}));
  return R"({"jsonrpc":"2.0","id":)" + serialize(m.id) + R"(,"result":{"kind":"full","resultId":)" +
         serialize(m.result_id) + R"(,"items":)" + items_text(items) + "}}";
}

std::string actions_text(const Actions &m, const std::vector<const Diagnostic *> &items) {
  json actions = json::array();
  for (const Diagnostic *d : items) actions.push_back(judge_action(m.asked.uri, *d));
  return serialize(reply(m.id, std::move(actions)));
}

}  // namespace scrutext::lsp

#include "lsp/server.h"

#include "lsp/params.h"

#ifndef SCRUTEXT_VERSION
#define SCRUTEXT_VERSION "0"
#endif

namespace scrutext::lsp {

namespace {

constexpr int kLogError = 1;
constexpr int kLogWarning = 2;

bool has(const json &object, const char *a, const char *b) {
  return object.is_object() && object.contains(a) && object[a].is_object() && object[a].contains(b);
}

}  // namespace

Server::Server(Transport &out, Checker::CheckFn check, std::unique_ptr<Judgments> judgments)
    : out_(out),
      judgments_(std::move(judgments)),
      checker_(std::move(check), [this](Checked done) { checked(std::move(done)); }) {}

int Server::handle(Frame frame) {
  if (!frame.error.empty())
    out_.send(reply_error(nullptr, frame.too_large ? kInvalidRequest : kParseError, "scrutext-lsp: " + frame.error));
  if (!frame.has_body) return -1;
  json message;
  try {
    message = json::parse(frame.body);
    frame.body = std::string();  // a book's text need not be held twice
  } catch (const json::exception &e) {
    out_.send(reply_error(nullptr, kParseError, std::string("scrutext-lsp: the message is no JSON: ") + e.what()));
    return -1;
  }
  return handle_message(message);
}

int Server::handle_message(json &message) {
  Incoming in = classify(message);
  if (in.kind == Incoming::invalid) {
    out_.send(reply_error(in.id, kInvalidRequest, "scrutext-lsp: " + in.error));
    return -1;
  }
  if (in.kind == Incoming::response) return -1;  // to a refresh, which needs no answer
  std::lock_guard lock(mutex_);
  if (in.method == "exit") return state_ == State::shut_down ? 0 : 1;
  if (in.kind == Incoming::request)
    request(in);
  else
    notify(in);
  return -1;
}

void Server::request(Incoming &in) {
  if (state_ == State::fresh && in.method != "initialize") {
    out_.send(reply_error(in.id, kServerNotInitialized, "the server has not been initialized"));
    return;
  }
  if (state_ == State::shut_down) {
    out_.send(reply_error(in.id, kInvalidRequest, "the server has been shut down"));
    return;
  }
  try {
    if (in.method == "initialize" && state_ != State::fresh) {
      out_.send(reply_error(in.id, kInvalidRequest, "the server is initialized already"));
    } else if (in.method == "initialize") {
      out_.send(reply(in.id, initialize(in.params)));
    } else if (in.method == "shutdown") {
      state_ = State::shut_down;
      out_.send(reply(in.id, nullptr));
    } else if (in.method == "textDocument/diagnostic") {
      pull(in.id, in.params);
    } else if (in.method == "textDocument/codeAction") {
      out_.send(reply(in.id, code_actions(in.params)));
    } else if (in.method == "workspace/executeCommand") {
      out_.send(reply(in.id, execute(in.params)));
    } else {
      out_.send(reply_error(in.id, kMethodNotFound, "no method " + in.method));
    }
  } catch (const BadParams &e) {
    out_.send(reply_error(in.id, kInvalidParams, in.method + ": " + e.what()));
  } catch (const std::exception &e) {
    out_.send(reply_error(in.id, kInternalError, in.method + ": " + e.what()));
  }
}

void Server::notify(Incoming &in) {
  if (state_ != State::running) return;  // before initialize and after shutdown only exit counts
  try {
    if (in.method == "textDocument/didOpen") {
      did_open(in.params);
    } else if (in.method == "textDocument/didChange") {
      did_change(in.params);
    } else if (in.method == "textDocument/didClose") {
      did_close(in.params);
    } else if (in.method == "workspace/didChangeConfiguration") {
      did_change_configuration(in.params);
    } else if (in.method == "$/cancelRequest") {
      cancel(in.params);
    } else if (in.method == "$/setTrace") {
      std::string value = string_at(in.params, "value");
      if (value != "off" && value != "messages" && value != "verbose") throw BadParams("no trace value " + value);
      trace_ = value;
    }
    // initialized, didSave (the text is known already) and others need nothing.
  } catch (const std::exception &e) {
    log(kLogError, in.method + ": " + e.what());
  }
}

json Server::initialize(const json &params) {
  if (!params.is_object()) throw BadParams("initialize needs its params");
  json caps = params.value("capabilities", json::object());
  encoding_ = negotiate(caps);
  push_ = !has(caps, "textDocument", "diagnostic");
  refreshes_ = has(caps, "workspace", "diagnostics") && caps["workspace"]["diagnostics"].value("refreshSupport", false);
  if (params.contains("trace") && params["trace"].is_string()) trace_ = params["trace"].get<std::string>();
  state_ = State::running;
  json given = params.value("initializationOptions", json::object());
  if (const json *options = section(given))
    for (const auto &problem : settings_.update(*options)) log(kLogWarning, problem);
  return {
    {"capabilities",
     {{"positionEncoding", name(encoding_)},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
      {"diagnosticProvider", {{"identifier", "scrutext"}, {"interFileDependencies", false}, {"workspaceDiagnostics", false}}},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"executeCommandProvider", {{"commands", {kJudgeFine}}}}}},
    {"serverInfo", {{"name", "scrutext-lsp"}, {"version", SCRUTEXT_VERSION}}},
  };
}

void Server::log(int type, const std::string &message) {
  out_.send(notification("window/logMessage", {{"type", type}, {"message", "scrutext-lsp: " + message}}));
}

}  // namespace scrutext::lsp

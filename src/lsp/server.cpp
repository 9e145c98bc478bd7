/*
 * Takes one frame at a time from the reader, turns it into a call of a handler, and sends what the
 * handlers queue. A frame goes from handle, which parses it, through handle_message to dispatch,
 * which checks the lifecycle state and picks the route. Handlers run under mutex_ and put typed
 * messages in outbox_; flush then takes them out in batches and send turns each into text with the
 * lock free. A status of -1 means that reading goes on, any other value is the exit status of the
 * process.
 */
#include "lsp/server.h"

#include <variant>

#include "lsp/nesting.h"

namespace scrutext::lsp {

namespace {

// The protocol's message types for an error and a warning.
constexpr int kLogError = 1;
constexpr int kLogWarning = 2;

}  // namespace

// One row for each method the server takes; any other request is answered
// MethodNotFound, any other notification (initialized, didSave: the text
// is known already) needs nothing.
const Server::Route Server::kRoutes[] = {
    {"initialize", true, [](Server &s, const json &id, json &p) { s.initialize(id, read_initialize(p)); }},
    {"shutdown", true, [](Server &s, const json &id, json &) { s.shutdown(id); }},
    {"textDocument/diagnostic", true, [](Server &s, const json &id, json &p) { s.pull(id, read_pull(p)); }},
    {"textDocument/codeAction", true,
     [](Server &s, const json &id, json &p) { s.code_actions(id, read_code_action(p)); }},
    {"workspace/executeCommand", true,
     [](Server &s, const json &id, json &p) { s.execute(id, read_judge_fine(p, kJudgeFine)); }},
    {"textDocument/didOpen", false, [](Server &s, const json &, json &p) { s.did_open(read_did_open(p)); }},
    {"textDocument/didChange", false, [](Server &s, const json &, json &p) { s.did_change(read_did_change(p)); }},
    {"textDocument/didClose", false, [](Server &s, const json &, json &p) { s.did_close(document_uri(p)); }},
    {"workspace/didChangeConfiguration", false,
     [](Server &s, const json &, json &p) { s.did_change_configuration(read_configuration(p)); }},
    {"$/cancelRequest", false, [](Server &s, const json &, json &p) { s.cancel(read_cancel(p)); }},
    {"$/setTrace", false, [](Server &s, const json &, json &p) { s.set_trace(read_trace(p)); }},
};

// The callback runs into this object's state, so the checker is built last, when the members it
// uses exist.
Server::Server(Transport &out, Checker::CheckFn check, std::unique_ptr<Judgments> judgments)
    : out_(out),
      judgments_(std::move(judgments)),
      checker_(std::move(check), [this](Checked done) { checked(std::move(done)); }) {}

int Server::handle(Frame frame) {
  // An error does not end the work: a frame that has both an error and a body gets the error
  // reply, and its body is still handled below.
  if (!frame.error.empty())
    post_now(Failure{nullptr, frame.too_large ? kInvalidRequest : kParseError, "scrutext-lsp: " + frame.error});
  if (!frame.has_body) return -1;
  // A parse would build every level of a deep message before any check
  // could see it; the depth is counted first.
  if (nesting_depth(frame.body, kMaxNesting) > kMaxNesting) {
    post_now(Failure{nullptr, kInvalidRequest,
                     "scrutext-lsp: the message nests arrays and objects over " + std::to_string(kMaxNesting) +
                         " deep: it is not read"});
    return -1;
  }
  json message;
  try {
    message = json::parse(frame.body);
    frame.body = std::string();  // a book's text need not be held twice
  } catch (const json::exception &e) {
    post_now(Failure{nullptr, kParseError, std::string("scrutext-lsp: the message is no JSON: ") + e.what()});
    return -1;
  }
  return handle_message(message);
}

// The lock is held for dispatch alone. It must be let go before flush, which takes the same
// non-recursive mutex; post_now does so too, and so may only be called with the lock free.
int Server::handle_message(json &message) {
  Incoming in = classify(message);
  if (in.kind == Incoming::invalid) {
    post_now(Failure{in.id, kInvalidRequest, "scrutext-lsp: " + in.error});
    return -1;
  }
  if (in.kind == Incoming::response) return -1;  // to a refresh, which needs no answer
  int status;
  {
    std::lock_guard lock(mutex_);
    status = dispatch(in);
  }
  flush();
  return status;
}

int Server::dispatch(Incoming &in) {
  // exit is looked at before the state and the table, so it works at any time; the status is 0
  // only when shutdown came first.
  if (in.method == "exit") return state_ == State::shut_down ? 0 : 1;
  const Route *route = nullptr;
  // Name and kind must both match. A didOpen sent as a request finds no route and is answered
  // MethodNotFound, and a shutdown sent as a notification is dropped.
  for (const Route &r : kRoutes)
    if (in.method == r.method && r.request == (in.kind == Incoming::request)) route = &r;
  if (in.kind == Incoming::notification) {
    // Before initialize and after shutdown only exit counts.
    if (route && state_ == State::running) call(*route, in);
    return -1;
  }
  // The order decides which error a request gets. Before initialize even an unknown method is told
  // that the server is not initialized, and after shutdown a second initialize is told of the
  // shutdown.
  if (state_ == State::fresh && in.method != "initialize")
    post(Failure{in.id, kServerNotInitialized, "the server has not been initialized"});
  else if (state_ == State::shut_down)
    post(Failure{in.id, kInvalidRequest, "the server has been shut down"});
  else if (in.method == "initialize" && state_ != State::fresh)
    post(Failure{in.id, kInvalidRequest, "the server is initialized already"});
  else if (!route)
    post(Failure{in.id, kMethodNotFound, "no method " + in.method});
  else
    call(*route, in);
  return -1;
}

// A request's faults are its error reply; a notification's are logged.
void Server::call(const Route &route, Incoming &in) {
  // An exception ends here and does not stop the server. What the handler changed or queued before
  // it threw stays as it is.
  try {
    route.handle(*this, in.id, in.params);
  } catch (const BadParams &e) {
    if (route.request)
      post(Failure{in.id, kInvalidParams, in.method + ": " + e.what()});
    else
      log(kLogError, in.method + ": " + e.what());
  } catch (const std::exception &e) {
    if (route.request)
      post(Failure{in.id, kInternalError, in.method + ": " + e.what()});
    else
      log(kLogError, in.method + ": " + e.what());
  }
}

void Server::initialize(const json &id, InitializeParams params) {
  // A client that pulls diagnostics is not sent published ones, hence the negation.
  encoding_ = params.encoding;
  push_ = !params.pulls;
  refreshes_ = params.refreshes;
  if (params.trace) trace_ = *params.trace;
  state_ = State::running;
  // Unusable settings do not fail the request: their warnings are queued ahead of the reply, and
  // the flags they name keep their values.
  if (params.options)
    for (const auto &problem : settings_.update(*params.options)) log(kLogWarning, problem);
  post(Initialized{id, encoding_});
}

void Server::shutdown(const json &id) {
  // Only the state changes here; the process goes on until exit, or the end of the input, asks for
  // the status.
  state_ = State::shut_down;
  post(Done{id});
}

void Server::set_trace(std::string value) { trace_ = std::move(value); }

void Server::log(int type, const std::string &message) { post(Note{type, message}); }

void Server::post_now(Outgoing message) {
  {
    std::lock_guard lock(mutex_);
    post(std::move(message));
  }
  flush();
}

void Server::flush() {
  // One thread sends at a time. If the checks' thread queues a message while the reader sends, its
  // own flush returns at once and the reader finds the message when it locks again. The test for
  // an empty outbox and the clearing of sending_ happen under one hold of the lock, so no message
  // can slip in between and be left behind.
  std::unique_lock lock(mutex_);
  if (sending_) return;
  sending_ = true;
  while (!outbox_.empty()) {
    std::vector<Outgoing> batch;
    // The batch is taken whole, so handlers can queue more while it is written, and those messages
    // follow it in order.
    batch.swap(outbox_);
    lock.unlock();
    for (const Outgoing &message : batch) send(message);
    lock.lock();
  }
  sending_ = false;
}

void Server::send(const Outgoing &message) {
  // The message holds one alternative at a time, so one of these branches runs. A new type of
  // message needs a branch here, or it is dropped in silence.
  if (auto *m = std::get_if<Initialized>(&message)) out_.send_text(initialized_text(*m));
  if (auto *m = std::get_if<Done>(&message)) out_.send_text(done_text(*m));
  if (auto *m = std::get_if<Failure>(&message)) out_.send_text(failure_text(*m));
  if (auto *m = std::get_if<Note>(&message)) out_.send_text(note_text(*m));
  if (auto *m = std::get_if<Trace>(&message)) out_.send_text(trace_text(*m));
  if (auto *m = std::get_if<Refresh>(&message)) out_.send_text(refresh_text(*m));
  if (auto *m = std::get_if<Publish>(&message)) send_publish(*m);
  if (auto *m = std::get_if<Report>(&message)) send_report(*m);
  if (auto *m = std::get_if<Actions>(&message)) send_actions(*m);
  if (auto *m = std::get_if<Judge>(&message)) send_judge(*m);
}

void Server::reload_judgments(const std::string &uri) {
  std::string problem = judgments_->reload(uri);
  // Written directly and not queued, since this already runs in the sending thread; the warning
  // thus goes out ahead of the message that is being made.
  if (!problem.empty()) out_.send_text(note_text({kLogWarning, problem}));
}

// The pointers lead into the list that all refers to, so the message holding it must live until
// the text is made. Without diagnostics the list is empty and the judgments are not reloaded.
std::vector<const Diagnostic *> Server::visible(const std::string &uri, const Diagnostics &all) {
  std::vector<const Diagnostic *> out;
  if (!all) return out;
  reload_judgments(uri);
  out.reserve(all->size());
  for (const Diagnostic &d : *all)
    if (!d.judgeable || !judgments_->judged_fine(uri, d.key)) out.push_back(&d);
  return out;
}

void Server::send_publish(const Publish &m) { out_.send_text(publish_text(m, visible(m.uri, m.diagnostics))); }

void Server::send_report(const Report &m) {
  // An unchanged report carries no list, so the review file is not looked at for it.
  out_.send_text(report_text(m, m.unchanged ? std::vector<const Diagnostic *>() : visible(m.uri, m.diagnostics)));
}

}  // namespace scrutext::lsp

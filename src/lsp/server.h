// The language server: the lifecycle, the open documents and their
// diagnostics, the settings and the code actions, driven by one message at
// a time from the thread that reads them, with the checks on a thread of
// their own (lsp/checker.h).
//
// Each method has one handler, found in a table (server.cpp), which takes
// the method's typed parameters (lsp/params.h). Handlers run under the
// state's lock and only change the state and queue what is to be sent
// (lsp/outgoing.h); the review files are read and written, and the
// messages made and written, after the lock is let go, by one thread at a
// time and in the order they were queued.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lsp/checker.h"
#include "lsp/document.h"
#include "lsp/framing.h"
#include "lsp/judgment.h"
#include "lsp/outgoing.h"
#include "lsp/params.h"
#include "lsp/rpc.h"
#include "lsp/settings.h"
#include "lsp/transport.h"

namespace scrutext::lsp {

class Server {
 public:
  // judgments: where "Judge fine" keeps them; for the session unless given.
  Server(Transport &out, Checker::CheckFn check,
         std::unique_ptr<Judgments> judgments = std::make_unique<SessionJudgments>());

  // Handles what one read gave; the process's exit status once the
  // client has said exit, -1 until then.
  int handle(Frame frame);
  // The exit status when the input ends without exit.
  int end_status() const { return state_ == State::shut_down ? 0 : 1; }

 private:
  enum class State { fresh, running, shut_down };

  // A method the server takes: a request, answered, or a notification.
  // handle reads the params into the handler's own and calls it.
  struct Route {
    const char *method;
    bool request;
    void (*handle)(Server &server, const json &id, json &params);
  };
  static const Route kRoutes[];

  // What the server keeps of an open document.
  struct Open {
    Document doc;
    bool checked = false;  // diagnostics are of the document's version and the settings
    Diagnostics diagnostics;
    uint64_t result_id = 0;
    std::vector<json> pulls;  // ids of textDocument/diagnostic requests that wait for them
  };

  int handle_message(json &message);
  // The lifecycle's rules, then the route of the method; under the lock.
  int dispatch(Incoming &in);
  void call(const Route &route, Incoming &in);

  // The handlers, under the lock (server.cpp, documents.cpp, actions.cpp).
  void initialize(const json &id, InitializeParams params);
  void shutdown(const json &id);
  void did_open(DidOpenParams params);
  void did_change(DidChangeParams params);
  void did_close(const std::string &uri);
  void did_change_configuration(const std::optional<json> &options);
  void pull(const json &id, const PullParams &params);
  void cancel(const json &id);
  void set_trace(std::string value);
  void code_actions(const json &id, CodeActionParams params);
  void execute(const json &id, JudgeFineParams params);

  // The checks' side (documents.cpp).
  void submit(const std::string &uri, const Open &open);
  void checked(Checked done);
  void answer(const json &id, const std::string &uri, const Open &open, const std::optional<std::string> &previous);
  void refresh();
  void log(int type, const std::string &message);

  // Queues a message; under the lock.
  void post(Outgoing message) { outbox_.push_back(std::move(message)); }
  // Queues a message and sends it; the lock free.
  void post_now(Outgoing message);
  // Sends what is queued, unless another thread is sending, which sends it
  // then; the lock free.
  void flush();

  // Sending, the lock free, one thread at a time (server.cpp, actions.cpp).
  void send(const Outgoing &message);
  void send_publish(const Publish &m);
  void send_report(const Report &m);
  void send_actions(const Actions &m);
  void send_judge(const Judge &m);
  // The diagnostics not judged fine, with the review file of uri read
  // again where it has changed.
  std::vector<const Diagnostic *> visible(const std::string &uri, const Diagnostics &all);
  void reload_judgments(const std::string &uri);

  Transport &out_;
  std::mutex mutex_;  // the state below, which the checks' thread reads and writes too
  State state_ = State::fresh;
  Encoding encoding_ = Encoding::utf16;
  Settings settings_;
  uint64_t generation_ = 0;
  uint64_t serial_ = 0;
  bool push_ = true;       // the client takes published diagnostics (it does not pull)
  bool refreshes_ = false; // the client takes workspace/diagnostic/refresh
  std::string trace_ = "off";
  std::map<std::string, Open> open_;
  std::vector<Outgoing> outbox_;
  bool sending_ = false;  // a thread is sending what is queued
  // Read and written only by the thread that sends.
  std::unique_ptr<Judgments> judgments_;
  Checker checker_;  // last, so that its thread ends before the state goes
};

}  // namespace scrutext::lsp

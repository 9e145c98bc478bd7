// The language server: the lifecycle, the open documents and their
// diagnostics, the settings and the code actions, driven by one message at
// a time from the thread that reads them, with the checks on a thread of
// their own (lsp/checker.h).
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
#include "lsp/rpc.h"
#include "lsp/settings.h"
#include "lsp/transport.h"

namespace scrutext::lsp {

inline constexpr char kJudgeFine[] = "scrutext.judgeFine";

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

  // What the server keeps of an open document.
  struct Open {
    Document doc;
    bool checked = false;  // diagnostics are of the document's version and the settings
    std::vector<Diagnostic> diagnostics;
    uint64_t result_id = 0;
    std::vector<json> pulls;  // ids of textDocument/diagnostic requests that wait for them
  };

  int handle_message(json &message);
  void request(Incoming &in);
  void notify(Incoming &in);
  json initialize(const json &params);
  void log(int type, const std::string &message);

  // Documents (documents.cpp).
  void did_open(json &params);
  void did_change(json &params);
  void did_close(const json &params);
  void did_change_configuration(const json &params);
  void submit(const std::string &uri, const Open &open);
  void checked(Checked done);
  // The judgments of uri looked at again, and what is wrong with them told.
  void reload_judgments(const std::string &uri);
  // The diagnostics not judged fine, as a JSON array's text.
  std::string visible(const std::string &uri, const Open &open);
  void publish(const std::string &uri, const Open &open);
  // Answers a pull: unchanged since previous, or all the diagnostics.
  void answer(const json &id, const std::string &uri, const Open &open, const json &previous);
  // Answers at once, or once the check of the latest version is done.
  void pull(const json &id, const json &params);
  void cancel(const json &params);
  void refresh();

  // Code actions (actions.cpp).
  json code_actions(const json &params);
  json execute(const json &params);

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
  std::unique_ptr<Judgments> judgments_;
  Checker checker_;  // last, so that its thread ends before the state goes
};

}  // namespace scrutext::lsp

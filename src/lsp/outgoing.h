// What the server sends, as data: the handlers make these under the
// state's lock, and the server turns each into the protocol's JSON text
// (the functions below) when it sends it, with the lock free.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lsp/diagnose.h"
#include "lsp/encoding.h"
#include "lsp/judgment.h"
#include "lsp/params.h"
#include "lsp/rpc.h"

namespace scrutext::lsp {

inline constexpr char kJudgeFine[] = "scrutext.judgeFine";

// The diagnostics of one check of a document, shared by the document and
// the messages that send them.
using Diagnostics = std::shared_ptr<const std::vector<Diagnostic>>;

// The result of initialize: the server's capabilities.
struct Initialized {
  json id;
  Encoding encoding;
};
// A reply with a null result.
struct Done {
  json id;
};
struct Failure {
  json id;
  int code;
  std::string message;
};
// window/logMessage, or window/showMessage where shown.
struct Note {
  int type;
  std::string message;
  bool shown = false;
};
// $/logTrace
struct Trace {
  std::string message;
};
// workspace/diagnostic/refresh, a request of the server's own.
struct Refresh {
  uint64_t serial;
};
// The diagnostics of a document that are not judged fine; none (and no
// version) once it is closed.
struct Publish {
  std::string uri;
  std::optional<int64_t> version;
  Diagnostics diagnostics;
};
// The answer to a pull: unchanged since result_id, or the diagnostics not
// judged fine (none for a document that is not open).
struct Report {
  json id;
  std::string uri;
  std::string result_id;
  Diagnostics diagnostics;
  bool unchanged = false;
};
// The answer to a codeAction request: the Judge fine actions that it asks
// for among the diagnostics (none when the document has none yet).
struct Actions {
  json id;
  CodeActionParams asked;
  Diagnostics diagnostics;
};
// A query judged fine, to be kept where the judgments are.
struct Judge {
  JudgeFineParams judged;
};

using Outgoing = std::variant<Initialized, Done, Failure, Note, Trace, Refresh, Publish, Report, Actions, Judge>;

// The JSON text of each; items are the diagnostics to send, in order.
std::string initialized_text(const Initialized &m);
std::string done_text(const Done &m);
std::string failure_text(const Failure &m);
std::string note_text(const Note &m);
std::string trace_text(const Trace &m);
std::string refresh_text(const Refresh &m);
std::string publish_text(const Publish &m, const std::vector<const Diagnostic *> &items);
std::string report_text(const Report &m, const std::vector<const Diagnostic *> &items);
std::string actions_text(const Actions &m, const std::vector<const Diagnostic *> &items);

}  // namespace scrutext::lsp

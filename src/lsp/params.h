// Reading the parameters of a message into the typed parameters of its
// handler. A member that is missing or of the wrong type throws BadParams,
// which names it: a request gets that as its InvalidParams error, a
// notification has it logged.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document.h"
#include "lsp/encoding.h"
#include "lsp/judgment.h"

namespace scrutext::lsp {

struct BadParams : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const nlohmann::json &object_at(const nlohmann::json &object, const char *key);
std::string string_at(const nlohmann::json &object, const char *key);
// The same, moved out of the object: for a document's text.
std::string take_string(nlohmann::json &object, const char *key);
int64_t integer_at(const nlohmann::json &object, const char *key);
// A position's line and character are integers of 0 or more.
Position position_at(const nlohmann::json &object, const char *key);
Range range_at(const nlohmann::json &object, const char *key);
// params.textDocument.uri
std::string document_uri(const nlohmann::json &params);

// initialize
struct InitializeParams {
  Encoding encoding = Encoding::utf16;
  bool pulls = false;      // the client pulls diagnostics, and takes no push
  bool refreshes = false;  // the client takes workspace/diagnostic/refresh
  std::optional<std::string> trace;
  std::optional<nlohmann::json> options;  // the "scrutext" object of initializationOptions
};
InitializeParams read_initialize(const nlohmann::json &params);

// textDocument/didOpen; the text is moved out of params.
struct DidOpenParams {
  std::string uri;
  int64_t version = 0;
  std::string text;
};
DidOpenParams read_did_open(nlohmann::json &params);

// textDocument/didChange: its changes in order, each a range (the whole
// text when there is none) and the text that replaces it.
struct TextChange {
  std::optional<Range> range;
  std::string text;
};
struct DidChangeParams {
  std::string uri;
  int64_t version = 0;
  std::vector<TextChange> changes;
};
DidChangeParams read_did_change(nlohmann::json &params);

// workspace/didChangeConfiguration: the "scrutext" object of its settings.
std::optional<nlohmann::json> read_configuration(const nlohmann::json &params);

// textDocument/diagnostic
struct PullParams {
  std::string uri;
  std::optional<std::string> previous_result_id;
};
PullParams read_pull(const nlohmann::json &params);

// A diagnostic that a codeAction request gives back: by its data where
// the client kept it, otherwise by its place, rule and message; a member
// that is missing or not of its type names nothing.
struct GivenDiagnostic {
  std::optional<JudgeKey> key;
  std::optional<Range> range;
  std::optional<std::string> code, message;
};
struct CodeActionParams {
  std::string uri;
  Range range;
  std::vector<GivenDiagnostic> given;
};
CodeActionParams read_code_action(const nlohmann::json &params);

// workspace/executeCommand of Judge fine: the document and the query.
struct JudgeFineParams {
  std::string uri;
  JudgeKey key;
};
JudgeFineParams read_judge_fine(const nlohmann::json &params, const char *command);

// $/cancelRequest: the id of the request.
nlohmann::json read_cancel(const nlohmann::json &params);

// $/setTrace: off, messages or verbose.
std::string read_trace(const nlohmann::json &params);

}  // namespace scrutext::lsp

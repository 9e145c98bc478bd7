/*
 * Checks the JSON parameters of client messages and copies or moves them into typed structs. The
 * read_ functions for each message rest on a few accessors that look up a member, check its type
 * and throw BadParams with its name. Optional members are looked up with find or contains instead,
 * so that their absence gives a default. The readers of didOpen and didChange take params by
 * mutable reference, since they move the document text out; those params must not be read for
 * their text again.
 */
#include "lsp/params.h"

#include <utility>

#include "lsp/settings.h"

namespace scrutext::lsp {

namespace {

// The reference points into object, so it holds as long as object lives unchanged. A member that
// is present but null is returned as null, and the caller's type check then refuses it.
const nlohmann::json &member(const nlohmann::json &object, const char *key) {
  if (!object.is_object()) throw BadParams(std::string("an object with \"") + key + "\" was expected");
  auto it = object.find(key);
  if (it == object.end()) throw BadParams(std::string("\"") + key + "\" is missing");
  return *it;
}

// Tells whether object[a][b] exists without throwing: a wrong type on the way counts as absent.
// The type of b itself is not checked.
bool has(const nlohmann::json &object, const char *a, const char *b) {
  return object.is_object() && object.contains(a) && object[a].is_object() && object[a].contains(b);
}

GivenDiagnostic read_given(const nlohmann::json &given) {
  GivenDiagnostic out;
  if (!given.is_object()) return out;
  JudgeKey key;
  // A usable key settles which query is meant, so place, code and message are then left unset.
  // Data that from_json refuses falls through to them.
  if (given.contains("data") && JudgeKey::from_json(given["data"], key)) {
    out.key = std::move(key);
    return out;
  }
  try {
    out.range = range_at(given, "range");
  } catch (const BadParams &) {
    // A diagnostic with a missing or malformed range comes back empty rather than failing the
    // whole request.
    return out;
  }
  for (auto [field, into] : {std::pair{"code", &out.code}, std::pair{"message", &out.message}}) {
    auto it = given.find(field);
    if (it != given.end() && it->is_string()) *into = it->get<std::string>();
  }
  return out;
}

}  // namespace

const nlohmann::json &object_at(const nlohmann::json &object, const char *key) {
  const auto &v = member(object, key);
  if (!v.is_object()) throw BadParams(std::string("\"") + key + "\" must be an object");
  return v;
}

std::string string_at(const nlohmann::json &object, const char *key) {
  const auto &v = member(object, key);
  if (!v.is_string()) throw BadParams(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

std::string take_string(nlohmann::json &object, const char *key) {
  // The check comes first because get_ref on another type would throw the JSON library's own
  // exception, not BadParams. After the move the member is still there, but its text is gone.
  string_at(object, key);  // throws where it is no string
  return std::move(object[key].get_ref<std::string &>());
}

int64_t integer_at(const nlohmann::json &object, const char *key) {
  const auto &v = member(object, key);
  // The library keeps a parsed non-negative number as unsigned, so it is compared with INT64_MAX
  // before the conversion: 9223372036854775808 is refused rather than wrapped to a negative
  // number.
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) return v.get<int64_t>();
  // Negative numbers come here. is_number_integer also holds for unsigned values, so the second
  // test keeps out those too large above. A float such as 5.0 matches neither line and is refused.
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  throw BadParams(std::string("\"") + key + "\" must be an integer");
}

Position position_at(const nlohmann::json &object, const char *key) {
  const auto &p = object_at(object, key);
  Position out{integer_at(p, "line"), integer_at(p, "character")};
  // Only the sign is checked here; whether the place exists in the document is not known at this
  // point.
  if (out.line < 0 || out.character < 0) throw BadParams(std::string("\"") + key + "\" has a negative line or character");
  return out;
}

Range range_at(const nlohmann::json &object, const char *key) {
  const auto &r = object_at(object, key);
  return {position_at(r, "start"), position_at(r, "end")};
}

std::string document_uri(const nlohmann::json &params) {
  return string_at(object_at(params, "textDocument"), "uri");
}

InitializeParams read_initialize(const nlohmann::json &params) {
  if (!params.is_object()) throw BadParams("initialize needs its params");
  nlohmann::json caps = params.value("capabilities", nlohmann::json::object());
  InitializeParams out;
  out.encoding = negotiate(caps);
  out.pulls = has(caps, "textDocument", "diagnostic");
  out.refreshes = has(caps, "workspace", "diagnostics") && caps["workspace"]["diagnostics"].value("refreshSupport", false);
  if (params.contains("trace") && params["trace"].is_string()) out.trace = params["trace"].get<std::string>();
  nlohmann::json given = params.value("initializationOptions", nlohmann::json::object());
  // section gives a pointer, so given is a named local that lives until the options are copied
  // out.
  if (const nlohmann::json *options = section(given)) out.options = *options;
  return out;
}

DidOpenParams read_did_open(nlohmann::json &params) {
  // Called for its check alone: the mutable operator[] on the next line would insert a null for a
  // missing key instead of reporting it.
  object_at(params, "textDocument");
  nlohmann::json &doc = params["textDocument"];
  DidOpenParams out;
  out.uri = string_at(doc, "uri");
  out.version = integer_at(doc, "version");
  out.text = take_string(doc, "text");
  return out;
}

DidChangeParams read_did_change(nlohmann::json &params) {
  const nlohmann::json &doc = object_at(params, "textDocument");
  DidChangeParams out;
  out.uri = string_at(doc, "uri");
  out.version = integer_at(doc, "version");
  auto changes = params.find("contentChanges");
  if (changes == params.end() || !changes->is_array()) throw BadParams("\"contentChanges\" must be an array");
  out.changes.reserve(changes->size());
  // The changes keep the client's order, since each range refers to the text as the changes before
  // it left it. A change without a range replaces the whole text, while a range that is present
  // but null throws.
  for (nlohmann::json &c : *changes) {
    TextChange change;
    change.text = take_string(c, "text");
    if (c.contains("range")) change.range = range_at(c, "range");
    out.changes.push_back(std::move(change));
  }
  return out;
}

std::optional<nlohmann::json> read_configuration(const nlohmann::json &params) {
  if (!params.is_object()) throw BadParams("the params must be an object");
  auto settings = params.find("settings");
  if (settings == params.end()) return std::nullopt;
  const nlohmann::json *options = section(*settings);
  if (!options) return std::nullopt;  // not ours
  return *options;
}

PullParams read_pull(const nlohmann::json &params) {
  PullParams out;
  out.uri = document_uri(params);
  auto previous = params.find("previousResultId");
  // A previous id that is no string counts as none given.
  if (previous != params.end() && previous->is_string()) out.previous_result_id = previous->get<std::string>();
  return out;
}

CodeActionParams read_code_action(const nlohmann::json &params) {
  CodeActionParams out;
  out.uri = document_uri(params);
  out.range = range_at(params, "range");
  // A missing context or list leaves given empty, but a context that is no object throws. Each
  // listed diagnostic adds an entry, even one that names nothing.
  if (!params.contains("context")) return out;
  const nlohmann::json &context = object_at(params, "context");
  auto given = context.find("diagnostics");
  if (given == context.end() || !given->is_array()) return out;
  for (const nlohmann::json &g : *given) out.given.push_back(read_given(g));
  return out;
}

JudgeFineParams read_judge_fine(const nlohmann::json &params, const char *command) {
  std::string asked = string_at(params, "command");
  if (asked != command) throw BadParams("no command " + asked);
  auto arguments = params.find("arguments");
  JudgeFineParams out;
  // The order of the tests matters: the array must be known to be non-empty before its first
  // element is looked at. Arguments after the first are ignored.
  if (arguments == params.end() || !arguments->is_array() || arguments->empty() || !(*arguments)[0].is_object() ||
      !JudgeKey::from_json((*arguments)[0], out.key))
    throw BadParams(asked + " needs an argument with the uri, fingerprint, rule, line and text of a query");
  out.uri = string_at((*arguments)[0], "uri");
  return out;
}

nlohmann::json read_cancel(const nlohmann::json &params) {
  // Params that are no object give end() as well, so they get the same error as a missing id.
  auto id = params.is_object() ? params.find("id") : params.end();
  if (id == params.end()) throw BadParams("\"id\" is missing");
  return *id;
}

std::string read_trace(const nlohmann::json &params) {
  std::string value = string_at(params, "value");
  if (value != "off" && value != "messages" && value != "verbose") throw BadParams("no trace value " + value);
  return value;
}

}  // namespace scrutext::lsp

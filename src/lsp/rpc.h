// JSON-RPC 2.0 as the Language Server Protocol uses it: what a message is,
// and the replies and notifications the server sends.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace scrutext::lsp {

using json = nlohmann::json;

// Error codes of JSON-RPC and of the protocol.
enum ErrorCode {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestCancelled = -32800,
  kContentModified = -32801,
};

// A message from the client, sorted out.
struct Incoming {
  enum Kind { request, notification, response, invalid } kind = invalid;
  json id;             // of a request or response; null when there is none
  std::string method;  // of a request or notification
  json params;         // null when absent
  std::string error;   // why the message is invalid
};

// Sorts out a parsed message: a request (method and id), a notification
// (method, no id), a response (id, result or error), or invalid. The params
// are moved out of the message, which may hold a whole book.
Incoming classify(json &message);

json reply(const json &id, json result);
json reply_error(const json &id, int code, const std::string &message);
json notification(const std::string &method, json params);

// The text of a message to send; bytes that are no UTF-8 become U+FFFD.
std::string serialize(const json &message);

}  // namespace scrutext::lsp

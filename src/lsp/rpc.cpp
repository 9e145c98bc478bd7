/*
 * Sorts parsed JSON-RPC messages into kinds and builds the ones to send. classify returns early
 * with kind still invalid and error set when a check fails; the builders make JSON values that
 * serialize turns into text.
 */
#include "lsp/rpc.h"

namespace scrutext::lsp {

Incoming classify(json &message) {
  Incoming in;
  if (!message.is_object()) {
    in.error = "a message must be a JSON object";
    return in;
  }
  auto id = message.find("id");
  if (id != message.end()) {
    if (id->is_string() || id->is_number_integer() || id->is_number_unsigned()) {
      // Stored before the later checks, so a message found invalid further on still carries its
      // id.
      in.id = *id;
    } else if (!id->is_null()) {
      in.error = "the id must be a number or a string";
      return in;
    }
  }
  auto version = message.find("jsonrpc");
  if (version == message.end() || *version != "2.0") {
    in.error = "the message lacks \"jsonrpc\": \"2.0\"";
    return in;
  }
  auto method = message.find("method");
  if (method == message.end()) {
    // A null id is accepted here, as the member need only be present.
    if (id != message.end() && (message.contains("result") || message.contains("error"))) {
      in.kind = Incoming::response;
      return in;
    }
    in.error = "the message has no method";
    return in;
  }
  if (!method->is_string()) {
    in.error = "the method must be a string";
    return in;
  }
  in.method = method->get<std::string>();
  auto params = message.find("params");
  if (params != message.end() && !params->is_null()) {  // some clients send null for none
    if (!params->is_object() && !params->is_array()) {
      in.error = "params must be an object or an array";
      return in;
    }
    // Moving the value leaves message's other members in place, so id can still be read below.
    in.params = std::move(*params);
  }
  // A method with a null id counts as a notification, so it gets no reply.
  in.kind = id != message.end() && !id->is_null() ? Incoming::request : Incoming::notification;
  return in;
}

json reply(const json &id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json reply_error(const json &id, int code, const std::string &message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json notification(const std::string &method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

std::string serialize(const json &message) {
  // An indent of -1 keeps the text on one line.
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace scrutext::lsp

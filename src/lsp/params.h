// Reading the parameters of a message. A member that is missing or of the
// wrong type throws BadParams, which names it: a request gets that as its
// InvalidParams error, a notification has it logged.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/document.h"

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

}  // namespace scrutext::lsp

#include "lsp/params.h"

namespace scrutext::lsp {

namespace {

const nlohmann::json &member(const nlohmann::json &object, const char *key) {
  if (!object.is_object()) throw BadParams(std::string("an object with \"") + key + "\" was expected");
  auto it = object.find(key);
  if (it == object.end()) throw BadParams(std::string("\"") + key + "\" is missing");
  return *it;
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
  string_at(object, key);  // throws where it is no string
  return std::move(object[key].get_ref<std::string &>());
}

int64_t integer_at(const nlohmann::json &object, const char *key) {
  const auto &v = member(object, key);
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) return v.get<int64_t>();
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  throw BadParams(std::string("\"") + key + "\" must be an integer");
}

Position position_at(const nlohmann::json &object, const char *key) {
  const auto &p = object_at(object, key);
  Position out{integer_at(p, "line"), integer_at(p, "character")};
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

}  // namespace scrutext::lsp

/*
 * Parses JSON text and fetches members through checks that throw BadDocument, with the place of
 * the fault in the message. Callers build that place from the root down with member_path and
 * item_path, an empty string standing for the document itself, and pass it to each check. The
 * checks that return references point into the caller's Json, which must outlive them.
 */
#include "review/jsonread.h"

namespace scrutext::review {

namespace {

// Where, for the messages: a member's path, or the document itself.
std::string at(const std::string &where) { return where.empty() ? std::string("the document") : where; }

}  // namespace

Json parse_document(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error &e) {
    // nlohmann's message without its "[json.exception.parse_error.101] ".
    std::string why = e.what();
    size_t end = why.find("] ");
    // Cut only when the prefix is really there; the 2 takes the bracket and the space after it.
    if (why.rfind("[json.exception", 0) == 0 && end != std::string::npos) why.erase(0, end + 2);
    throw BadDocument("not JSON: " + why);
  }
}

const char *kind_name(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::review_file: return "a review file";
    case DocumentKind::sarif_log: return "a SARIF log";
    case DocumentKind::json_lines: return "the JSON Lines of scrutext-view";
    case DocumentKind::other: break;
  }
  return "another document";
}

WrongDocument::WrongDocument(DocumentKind found, const char *wanted)
    : BadDocument(std::string(kind_name(found)) + ", not " + wanted), kind(found) {}

// At the root there is no leading dot: "marks", then "marks[2]" from item_path, then
// "marks[2].line".
std::string member_path(const std::string &where, const char *key) {
  return where.empty() ? std::string(key) : where + "." + key;
}

std::string item_path(const std::string &where, size_t k) { return where + "[" + std::to_string(k) + "]"; }

const Json &as_object(const Json &v, const std::string &where) {
  if (!v.is_object()) throw BadDocument(at(where) + ": not an object");
  return v;
}

const Json &as_array(const Json &v, const std::string &where) {
  if (!v.is_array()) throw BadDocument(at(where) + ": not an array");
  return v;
}

// The type is tested too, so member() on an array or a string reports a missing member as a
// BadDocument.
bool has(const Json &obj, const char *key) { return obj.is_object() && obj.contains(key); }

const Json &member(const Json &obj, const char *key, const std::string &where) {
  if (!has(obj, key)) throw BadDocument(at(where) + ": no member \"" + key + "\"");
  return obj.at(key);
}

std::string string_member(const Json &obj, const char *key, const std::string &where) {
  const Json &v = member(obj, key, where);
  if (!v.is_string()) throw BadDocument(member_path(where, key) + ": not a string");
  return v.get<std::string>();
}

int64_t int_member(const Json &obj, const char *key, const std::string &where, int64_t least) {
  const Json &v = member(obj, key, where);
  // The type goes first because get would throw nlohmann's own exception on a string, which
  // read_document does not catch. A number written 3.0 is a float and is refused.
  if (!v.is_number_integer() || v.get<int64_t>() < least)
    throw BadDocument(member_path(where, key) + ": not a whole number of at least " + std::to_string(least));
  return v.get<int64_t>();
}

// Checks only for extra members; one of keys that is absent passes here and is left to member().
void only_members(const Json &obj, std::initializer_list<const char *> keys, const std::string &where) {
  for (const auto &item : obj.items()) {
    bool known = false;
    for (const char *k : keys) known = known || item.key() == k;
    if (!known) throw BadDocument(at(where) + ": no member \"" + item.key() + "\" is known here");
  }
}

}  // namespace scrutext::review

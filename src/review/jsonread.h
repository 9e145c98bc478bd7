// Reading a JSON document that a person or another run wrote: the text
// parsed with nlohmann-json, then each member that is used looked at, so
// that what is wrong can be told with where it is ("marks[2].line: ...").
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "review/wholefile.h"

namespace scrutext::review {

using Json = nlohmann::json;

// What is wrong with a string that should be a fingerprint.
inline constexpr char kNoFingerprint[] = "not a fingerprint (16 characters of A-Z, a-z, 0-9, - and _)";

// What is wrong with a document, and where.
class BadDocument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// text parsed; a BadDocument ("not JSON: ...") when it is no JSON.
Json parse_document(std::string_view text);

// The document at path as parse makes it, or nullopt and why in error:
// "PATH: cannot be read: ..." or "PATH: " and what parse found wrong.
// The documents of this program that one may be given for another.
enum class DocumentKind { other, review_file, sarif_log, json_lines };

// What the kind is, as a message says it: "a review file".
const char *kind_name(DocumentKind kind);

// A document of another kind than the one wanted (review/documentkind.h
// tells which): the message says what it is ("a review file, not a
// baseline"), and kind keeps it for the front end to say what to do.
class WrongDocument : public BadDocument {
 public:
  WrongDocument(DocumentKind found, const char *wanted);
  DocumentKind kind;
};

// A WrongDocument sets *wrong, where it is given, to the kind the file is.
template <typename Document>
std::optional<Document> read_document(const std::string &path, std::string &error,
                                      Document (*parse)(std::string_view, const std::string &),
                                      DocumentKind *wrong = nullptr) {
  std::string why;
  std::optional<std::string> text = read_whole_file(path, why);
  if (!text) {
    error = path + ": cannot be read: " + why;
    return std::nullopt;
  }
  try {
    return parse(*text, path);
  } catch (const WrongDocument &e) {
    if (wrong != nullptr) *wrong = e.kind;
    error = path + ": " + e.what();
    return std::nullopt;
  } catch (const BadDocument &e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
}

// Where a member or an item is: "marks[2].line".
std::string member_path(const std::string &where, const char *key);
std::string item_path(const std::string &where, size_t k);

// The object at where; a BadDocument when it is something else.
const Json &as_object(const Json &v, const std::string &where);
const Json &as_array(const Json &v, const std::string &where);

// An object's member, which must be there.
const Json &member(const Json &obj, const char *key, const std::string &where);
// Whether an object has a member.
bool has(const Json &obj, const char *key);

std::string string_member(const Json &obj, const char *key, const std::string &where);
// A whole number of at least least.
int64_t int_member(const Json &obj, const char *key, const std::string &where, int64_t least);

// A BadDocument when obj has a member that is not among keys.
void only_members(const Json &obj, std::initializer_list<const char *> keys, const std::string &where);

}  // namespace scrutext::review

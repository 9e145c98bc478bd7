/*
 * Turns the JSON text of a review file into a ReviewFile, throwing at the first thing that breaks
 * the schema. parse_review settles the kind of document, then its version, then its members, and
 * has mark_of check each mark. add_mark runs its own output through parse_review before writing,
 * so a stricter rule here also limits what can be added.
 */
#include "review/reviewfile.h"

#include "review/documentkind.h"
#include "review/fingerprint.h"
#include "review/jsonread.h"
#include "review/wholefile.h"

namespace scrutext::review {

namespace {

// Lower-case words of letters and digits joined by '-', as every rule id is.
bool is_rule_id(const std::string &s) {
  // True while the last character read is a letter or digit, so "a-b" passes, while "-a", "a--b",
  // "a-" and the empty string fail.
  bool word = false;
  for (char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) word = true;
    else if (c == '-' && word) word = false;
    else return false;
  }
  return word;
}

Mark mark_of(const Json &v, const std::string &where) {
  as_object(v, where);
  only_members(v, {"fingerprint", "rule", "line", "text", "note"}, where);
  Mark m;
  m.fingerprint = string_member(v, "fingerprint", where);
  if (!is_fingerprint(m.fingerprint))
    throw BadDocument(member_path(where, "fingerprint") + ": " + kNoFingerprint);
  m.rule = string_member(v, "rule", where);
  if (!is_rule_id(m.rule)) throw BadDocument(member_path(where, "rule") + ": not a rule id");
  m.line = int_member(v, "line", where, 1);
  m.text = string_member(v, "text", where);
  if (has(v, "note")) m.note = string_member(v, "note", where);
  return m;
}

}  // namespace

std::string review_path(const std::string &book) { return book + ".review.json"; }

ReviewFile parse_review(std::string_view text, const std::string &path) {
  Json doc;
  try {
    doc = parse_document(text);
  } catch (const BadDocument &) {
    // JSON Lines of more than one line are no one JSON document.
    if (starts_as_json_lines(text)) throw WrongDocument(DocumentKind::json_lines, "a review file");
    throw;
  }
  as_object(doc, "");
  DocumentKind kind = kind_of(doc);
  if (kind == DocumentKind::sarif_log || kind == DocumentKind::json_lines) throw WrongDocument(kind, "a review file");
  // The version first: a later one may be laid out otherwise.
  const Json &version = member(doc, "version", "");
  // 1.0 is refused too: the JSON library holds it as floating point, and get would quietly turn it
  // into 1.
  if (!version.is_number_integer()) throw BadDocument("version: not a whole number");
  if (version.get<int64_t>() != kReviewVersion)
    throw BadDocument("version " + version.dump() + " is not known: this program reads version " +
                      std::to_string(kReviewVersion));
  only_members(doc, {"version", "book", "marks"}, "");
  ReviewFile r;
  r.path = path;
  if (has(doc, "book")) r.book = string_member(doc, "book", "");
  const Json &marks = as_array(member(doc, "marks", ""), "marks");
  // Marks keep the file's order, and two of one fingerprint both stay; the lookups by fingerprint
  // then take the first.
  for (size_t k = 0; k < marks.size(); k++) r.marks.push_back(mark_of(marks[k], item_path("marks", k)));
  return r;
}

std::optional<ReviewFile> read_review(const std::string &path, std::string &error, DocumentKind *wrong) {
  return read_document(path, error, parse_review, wrong);
}

}  // namespace scrutext::review

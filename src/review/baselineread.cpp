/*
 * Reads a baseline from either of two formats into the same list of books and queries.
 * parse_baseline picks the format: JSON Lines go line by line through add_json_line, a SARIF log
 * goes run by run through add_result, which finds or makes the book of each result. Both paths
 * share the checks of rule ids and fingerprints. A fault is thrown as a BadDocument that names the
 * place, which is why a path string is handed down through the calls, and one bad entry ends the
 * whole reading.
 */
#include "review/baselineread.h"

#include <algorithm>

#include "core/check.h"
#include "review/documentkind.h"
#include "review/fingerprint.h"
#include "review/jsonread.h"
#include "review/wholefile.h"

namespace scrutext::review {

namespace {

// Compared as a whole string, so any other version is refused.
constexpr char kSarifVersion[] = "2.1.0";
constexpr char kDriverName[] = "scrutext";

// The message id of a query's rule id, or -1 for a rule that is no query's.
int query_msg(const std::string &rule) {
  // The id is the index in kMessages, so 0 is a real id and only -1 can stand for no match.
  for (int m = 0; m < kMsgCount; m++)
    if (rule == kMessages[m].rule) return m;
  return -1;
}

// Tells the rules of notes from those of queries, so that add_result can pass over notes before
// msg_of would refuse them.
bool note_rule(const std::string &rule) {
  for (const NoteText &n : kNotes)
    if (rule == n.rule) return true;
  return false;
}

// A query's message id from its rule id; a BadDocument for a rule this program does not have.
int msg_of(const std::string &rule, const std::string &where) {
  int m = query_msg(rule);
  if (m < 0) throw BadDocument(where + ": \"" + rule + "\" is not a rule of the queries of this program");
  return m;
}

std::string fingerprint_of(const Json &v, const std::string &where) {
  // The type is tested first, because the value can be read as a string only if it is one.
  if (!v.is_string() || !is_fingerprint(v.get<std::string>())) throw BadDocument(where + ": " + kNoFingerprint);
  return v.get<std::string>();
}

// A query without a fingerprint: from a run made before there were any.
[[noreturn]] void no_fingerprint(const std::string &where) {
  throw BadDocument(where + ": the query has no fingerprint (made by an older scrutext-view?): "
                    "make the baseline again");
}

std::optional<int64_t> optional_int(const Json &obj, const char *key, const std::string &where) {
  // A null counts the same as a missing key.
  if (!has(obj, key) || obj.at(key).is_null()) return std::nullopt;
  return int_member(obj, key, where, 0);
}

// --- JSON Lines: one object for each file.

BaselineQuery json_query(const Json &q, const std::string &where) {
  as_object(q, where);
  BaselineQuery b;
  b.msg = msg_of(string_member(q, "rule", where), member_path(where, "rule"));
  if (!has(q, "fingerprint")) no_fingerprint(where);
  b.fingerprint = fingerprint_of(q.at("fingerprint"), member_path(where, "fingerprint"));
  b.line = int_member(q, "line", where, 0);
  b.column = optional_int(q, "column", where);
  b.message = string_member(q, "message", where);
  // A null text leaves b.text unset, which differs from an empty line that was given.
  if (has(q, "text") && !q.at("text").is_null()) b.text = string_member(q, "text", where);
  return b;
}

void add_json_line(Baseline &b, const Json &obj) {
  as_object(obj, "");
  BaselineBook book;
  book.name = string_member(obj, "file", "");
  const Json &checked = member(obj, "checked", "");
  if (!checked.is_boolean()) throw BadDocument("checked: not true or false");
  // A file that was not checked still gets its book, with no queries, and its queries member is
  // not looked at.
  if (checked.get<bool>()) {
    const Json &queries = as_array(member(obj, "queries", ""), "queries");
    for (size_t k = 0; k < queries.size(); k++) book.queries.push_back(json_query(queries[k], item_path("queries", k)));
  }
  b.books.push_back(std::move(book));
}

// Each line that is not empty, parsed: what is wrong is told with its line number.
void read_json_lines(Baseline &b, std::string_view text) {
  for (int64_t n = 1; !text.empty(); n++) {
    size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // A blank line is skipped but still counted, so the numbers in the errors match the file.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    try {
      add_json_line(b, parse_document(line));
    } catch (const BadDocument &e) {
      throw BadDocument("line " + std::to_string(n) + ": " + e.what());
    }
  }
}

// --- SARIF: the results of each run, grouped by their file.

BaselineBook &book_of(Baseline &b, const Json &artifact, const std::string &where) {
  // The same URI with and without a base is two books. Results of one file from several runs of
  // the log end up in one book, as the search covers all of b.books.
  std::string uri = string_member(artifact, "uri", where);
  bool relative = has(artifact, "uriBaseId");
  for (BaselineBook &book : b.books)
    if (book.name == uri && book.relative == relative) return book;
  b.books.push_back({uri, true, relative, {}});
  // The reference holds only until the next book is added, since the vector may then move its
  // elements; add_result uses it at once.
  return b.books.back();
}

void add_result(Baseline &b, const Json &r, const std::string &where) {
  as_object(r, where);
  std::string rule = string_member(r, "ruleId", where);
  // This must come before msg_of, which throws for a rule that is not a query's.
  if (note_rule(rule)) return;  // a finding or a duplicate-word note
  BaselineQuery q;
  q.msg = msg_of(rule, member_path(where, "ruleId"));
  // An absent result is passed over before its fingerprint is asked for, but after its rule was
  // checked, so an unknown rule is refused even there.
  if (has(r, "baselineState") && r.at("baselineState") == "absent") return;  // already gone in that run
  if (!has(r, "partialFingerprints") || !has(r.at("partialFingerprints"), kFingerprintKey)) no_fingerprint(where);
  q.fingerprint = fingerprint_of(r.at("partialFingerprints").at(kFingerprintKey),
                                 member_path(where, "partialFingerprints") + "." + kFingerprintKey);
  q.message = string_member(as_object(member(r, "message", where), member_path(where, "message")), "text",
                            member_path(where, "message"));
  std::string at = member_path(where, "locations");
  const Json &locations = as_array(member(r, "locations", where), at);
  if (locations.empty()) throw BadDocument(at + ": empty");
  at = item_path(at, 0) + ".physicalLocation";
  // Only the first location counts; any further ones are ignored.
  const Json &physical = as_object(member(locations[0], "physicalLocation", item_path(member_path(where, "locations"), 0)), at);
  const Json &artifact = as_object(member(physical, "artifactLocation", at), at + ".artifactLocation");
  const Json &region = as_object(member(physical, "region", at), at + ".region");
  q.line = int_member(region, "startLine", at + ".region", 1);
  q.column = optional_int(region, "startColumn", at + ".region");
  // The book is made on the first query kept for it, so a file with nothing but notes or absent
  // results has no book, unlike in JSON Lines.
  book_of(b, artifact, at + ".artifactLocation").queries.push_back(std::move(q));
}

void read_sarif(Baseline &b, const Json &doc) {
  std::string version = string_member(doc, "version", "");
  if (version != kSarifVersion)
    throw BadDocument("SARIF version " + version + " is not known: this program reads " + kSarifVersion);
  const Json &runs = as_array(member(doc, "runs", ""), "runs");
  for (size_t k = 0; k < runs.size(); k++) {
    std::string where = item_path("runs", k);
    const Json &run = as_object(runs[k], where);
    const Json &tool = as_object(member(run, "tool", where), where + ".tool");
    const Json &driver = as_object(member(tool, "driver", where + ".tool"), where + ".tool.driver");
    std::string name = string_member(driver, "name", where + ".tool.driver");
    // One run of another tool refuses the whole log, even if the runs before it were read.
    if (name != kDriverName) throw BadDocument(where + ": a run of " + name + ", not of " + kDriverName);
    std::string at = member_path(where, "results");
    const Json &results = as_array(member(run, "results", where), at);
    for (size_t r = 0; r < results.size(); r++) add_result(b, results[r], item_path(at, r));
  }
}

}  // namespace

Baseline parse_baseline(std::string_view text, const std::string &path) {
  Baseline b;
  b.path = path;
  // JSON Lines, when the first line alone is one of scrutext-view's;
  // else one document, a SARIF log.
  if (starts_as_json_lines(text)) {
    read_json_lines(b, text);
    return b;
  }
  Json doc = parse_document(text);
  as_object(doc, "");
  // A review file is told apart before the test for SARIF, so that the error can name what kind of
  // document was given.
  if (kind_of(doc) == DocumentKind::review_file) throw WrongDocument(DocumentKind::review_file, "a baseline");
  // Either key is enough to treat the document as SARIF; read_sarif then asks for both, so its
  // error can name the one that is missing.
  if (!has(doc, "runs") && !has(doc, "version"))
    throw BadDocument("neither a SARIF log nor the JSON Lines of scrutext-view");
  read_sarif(b, doc);
  return b;
}

std::optional<Baseline> read_baseline(const std::string &path, std::string &error, DocumentKind *wrong) {
  return read_document(path, error, parse_baseline, wrong);
}

}  // namespace scrutext::review

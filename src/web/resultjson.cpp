/*
 * Writes the result of one check as a single JSON object. The small parts, such as notes, fields,
 * duplicates and the summary, are built as JSON values and dumped; the queries are then appended
 * to that text by hand, for speed. Text from an 8-bit book goes through book_text first, so that
 * the output is UTF-8 for either kind of book.
 */
#include "web/resultjson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

#include "core/encodings.h"

namespace scrutext::web {

namespace {

using json = nlohmann::ordered_json;

// A number, or null where the check gives -1 for none.
json number_or_null(int64_t v) { return v < 0 ? json(nullptr) : json(v); }

const char *level_name(Level l) {
  switch (l) {
    case Level::warning: return "warning";
    case Level::note: return "note";
    case Level::error: return "error";
  }
  return "note";
}

// The queries, which may be many thousand, are written straight into the
// text, nlohmann-json escaping their strings: built as its values first,
// they took four times as long as the check.
// Most are plain ASCII, which needs no escape.
bool plain_ascii(std::string_view s) {
  // A byte from 0x80 up fails the test whether char is signed (it is then below 0x20) or unsigned
  // (above 0x7E).
  for (char c : s)
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  return true;
}

void put_string(std::string &out, std::string_view s) {
  if (!plain_ascii(s)) {
    // With replace, bytes that are not valid UTF-8 become U+FFFD; the default handler would throw
    // instead.
    out += json(s).dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += s;
  out += '"';
}

// Starts with a comma, so it can only follow another member. The key is written unescaped and must
// need no escape.
void put_member(std::string &out, const char *key, int64_t v) {
  out += ",\"";
  out += key;
  out += "\":";
  if (v < 0) {
    out += "null";
    return;
  }
  // An int64_t has at most 19 digits, so to_chars cannot run out of room; it writes no closing
  // zero, hence the append up to end.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

void put_query(std::string &out, const review::CollectedQuery &q, bool utf8) {
  out += "{\"rule\":\"";
  out += q.rule;  // an id of lower-case letters and '-'
  out += "\",\"messageId\":";
  out += std::to_string(q.msg);
  out += ",\"kind\":\"";
  out += kKinds[q.counter].key;
  out += "\",\"message\":";
  // For an 8-bit book the view points into a temporary string, which lives until this call
  // returns; kept in a variable, the view would dangle. A UTF-8 book's text is passed without a
  // copy.
  put_string(out, utf8 ? std::string_view(q.text) : std::string_view(book_text(false, q.text)));
  put_member(out, "line", q.line);
  put_member(out, "column", q.column);
  put_member(out, "at", q.at);
  out += ",\"extent\":";
  out += std::to_string(q.extent);
  out += ",\"text\":";
  put_string(out, utf8 ? std::string_view(q.named) : std::string_view(book_text(false, q.named)));
  out += q.remembered ? ",\"remembered\":true" : ",\"remembered\":false";
  put_member(out, "lineBegin", q.line_begin);
  put_member(out, "lineEnd", q.line_end);
  put_member(out, "begin", q.begin);
  put_member(out, "end", q.end);
  // Without fingerprints the member is missing altogether, not null.
  if (kModuleFingerprints) {
    out += ",\"fingerprint\":\"";
    out += review::as_text(q.fingerprint);  // base64url
    out += '"';
  }
  out += '}';
}

json note_json(const review::CollectedNote &n) {
  return {{"noteId", n.note},
          {"rule", n.rule},
          {"level", level_name(n.level)},
          {"count", number_or_null(n.count)},
          {"arg", n.arg},
          {"message", n.message}};
}

json summary_json(const review::CheckResult &r) {
  // A check that did not end well has no totals to give: the summary is then JSON null, not an
  // object of zeros.
  if (r.status != EXIT_OK) return nullptr;
  json counts = json::object();
  int64_t total = 0;
  for (int k = 0; k < kCounterCount; k++) {
    counts[kKinds[k].key] = r.counters[k];
    total += r.counters[k];
  }
  return {{"linesRead", r.lines_read},
          {"linesChecked", r.lines_checked},
          {"counts", counts},
          {"total", total},
          {"message", r.checked}};
}

}  // namespace

// What is no UTF-8 in a UTF-8 book the JSON writer puts as U+FFFD.
std::string book_text(bool utf8, std::string_view s) {
  if (utf8) return std::string(s);
  std::string out;
  out.reserve(s.size());
  // A byte beyond ASCII becomes several in UTF-8, so the reserve above is a lower bound only.
  for (char b : s) append_utf8(out, cp1252_char(static_cast<unsigned char>(b)));
  return out;
}

std::string result_json(const review::CheckResult &r) {
  json j = {{"status", r.status},
            {"opened", r.opened},
            {"encoding", r.utf8 ? "utf-8" : "8-bit"},
            {"firstLine", r.firstline},
            {"footerLine", r.footerline},
            {"surveyed", r.surveyed}};
  // An ordered_json object keeps its members in a vector, so adding a key may move them all and
  // leave this reference dangling. Each list is therefore filled before the next key is added;
  // keep that order.
  json &notes = j["notes"] = json::array();
  for (const auto &n : r.notes) notes.push_back(note_json(n));
  json &fields = j["fields"] = json::array();
  for (const auto &f : r.fields)
    fields.push_back({{"line", f.line}, {"name", f.name}, {"text", book_text(r.utf8, f.text)}, {"edition", f.edition}});
  json &duplicates = j["duplicates"] = json::array();
  for (const auto &d : r.duplicates)
    duplicates.push_back(
        {{"word", book_text(r.utf8, d.word)}, {"count", d.count}, {"message", book_text(r.utf8, d.message)}});
  j["summary"] = summary_json(r);
  std::string out = j.dump(-1, ' ', false, json::error_handler_t::replace);
  // The object is reopened to take one more member: {"status":0} would become
  // {"status":0,"queries":[]}. The comma is right because j always has members before it.
  out.pop_back();  // its closing brace, after the queries
  // 300 bytes a query is only an estimate to save reallocations; longer ones still fit, as the
  // string grows.
  out.reserve(out.size() + r.queries.size() * 300);
  out += ",\"queries\":[";
  for (size_t k = 0; k < r.queries.size(); k++) {
    if (k > 0) out += ',';
    put_query(out, r.queries[k], r.utf8);
  }
  out += "]}";
  return out;
}

}  // namespace scrutext::web

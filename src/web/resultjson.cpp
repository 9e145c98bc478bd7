#include "web/resultjson.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "input/cp1252.h"

namespace scrutext::web {

namespace {

using json = nlohmann::ordered_json;

// A character as UTF-8.
void append_utf8(std::string &out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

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

json query_json(const review::CollectedQuery &q, bool utf8) {
  json j = {
      {"rule", q.rule},
      {"messageId", q.msg},
      {"kind", kKinds[q.counter].key},
      {"message", book_text(utf8, q.text)},
      {"line", q.line},
      {"column", number_or_null(q.column)},
      {"at", number_or_null(q.at)},
      {"extent", q.extent},
      {"text", book_text(utf8, q.named)},
      {"remembered", q.remembered},
      {"lineBegin", number_or_null(q.line_begin)},
      {"lineEnd", number_or_null(q.line_end)},
      {"begin", number_or_null(q.begin)},
      {"end", number_or_null(q.end)},
  };
  if (kModuleFingerprints) j["fingerprint"] = std::string(review::as_text(q.fingerprint));
  return j;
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
  json &notes = j["notes"] = json::array();
  for (const auto &n : r.notes) notes.push_back(note_json(n));
  json &fields = j["fields"] = json::array();
  for (const auto &f : r.fields)
    fields.push_back({{"line", f.line}, {"name", f.name}, {"text", book_text(r.utf8, f.text)}, {"edition", f.edition}});
  json &queries = j["queries"] = json::array();
  for (const auto &q : r.queries) queries.push_back(query_json(q, r.utf8));
  json &duplicates = j["duplicates"] = json::array();
  for (const auto &d : r.duplicates)
    duplicates.push_back(
        {{"word", book_text(r.utf8, d.word)}, {"count", d.count}, {"message", book_text(r.utf8, d.message)}});
  j["summary"] = summary_json(r);
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace scrutext::web

/*
 * Turns the result of one check into diagnostics, serialized to JSON text on the spot. Findings
 * come first, as information at the very start of the text, then the queries in their given order,
 * as warnings that carry their key in data. Byte offsets become protocol positions through one
 * Positions object, which remembers where the last call ended. Duplicate notes are held in a map
 * until a query of their word takes them.
 */
#include "lsp/diagnose.h"

#include <map>


namespace scrutext::lsp {

namespace {

using nlohmann::json;

constexpr int kSeverityWarning = 2;
constexpr int kSeverityInformation = 3;

json position_json(Position p) { return {{"line", p.line}, {"character", p.character}}; }

json range_json(Position a, Position b) { return {{"start", position_json(a)}, {"end", position_json(b)}}; }

// Byte offsets to positions, going on from the last one while they rise
// within one line, so that many queries on one long line stay cheap.
class Positions {
 public:
  Positions(std::string_view text, const LineIndex &lines, Encoding e) : text_(text), lines_(lines), e_(e) {}

  // Measures just the bytes since the last offset when this one lies further on in the same line.
  // With byte 510 remembered in a line ending at 600, offset 530 decodes 20 bytes; 505 or 700 goes
  // back to the line index.
  Position at(size_t offset) {
    if (offset >= last_offset_ && offset <= last_line_end_ && last_offset_ != kNone) {
      last_.character += units(text_.substr(last_offset_, offset - last_offset_), e_);
    } else {
      last_ = lines_.position(text_, offset, e_);
      std::string_view line = lines_.line(text_, last_.line);
      last_line_end_ = static_cast<size_t>(line.data() - text_.data()) + line.size();
      // position() stops at the end of the line's text, so an offset inside CR LF is cut to match;
      // last_offset_ must be the byte that last_ stands for, or the next sum would be wrong.
      if (offset > last_line_end_) offset = last_line_end_;
    }
    last_offset_ = offset;
    return last_;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::string_view text_;
  const LineIndex &lines_;
  Encoding e_;
  Position last_;
  size_t last_offset_ = kNone, last_line_end_ = 0;
};

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

json finding_json(const Finding &f) {
  return {{"range", range_json({0, 0}, {0, 0})},
          {"severity", kSeverityInformation},
          {"code", f.rule},
          {"source", "scrutext"},
          {"message", finding_message(f.text)}};
}

}  // namespace

// Trims each line, drops a leading "Note:" and joins what is left with single spaces, skipping
// empty lines: "Note: a \r\n  b\n\n" becomes "a b".
std::string finding_message(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t nl = text.find('\n', i);
    std::string_view part = text.substr(i, nl == std::string_view::npos ? std::string_view::npos : nl - i);
    i = nl == std::string_view::npos ? text.size() : nl + 1;
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    if (part.substr(0, 5) == "Note:") part.remove_prefix(5);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\r')) part.remove_suffix(1);
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

std::vector<Diagnostic> diagnose(const CheckResult &result, std::string_view text, const LineIndex &lines,
                                 Encoding e, const std::string &uri) {
  std::vector<Diagnostic> out;
  out.reserve(result.findings.size() + result.queries.size());
  for (const Finding &f : result.findings) {
    // By default dump throws on bytes that are not valid UTF-8; the replace handler keeps such a
    // text from ending the whole run.
    out.push_back({finding_json(f).dump(-1, ' ', false, json::error_handler_t::replace), {}, f.rule,
                   finding_message(f.text), {}, false});
  }
  // A duplicate note goes with the first query of its word, which the note
  // names in lower case.
  std::map<std::string, std::string> notes;
  // emplace keeps the first note when two words are equal in lower case.
  for (const Duplicate &dup : result.duplicates) notes.emplace(ascii_lower(dup.word), finding_message(dup.text));

  Positions positions(text, lines, e);
  for (const Query &q : result.queries) {
    // Without a column the range opens at the line's first byte, and without a named part it
    // closes at the line's end.
    size_t start = q.column > 0 ? q.begin : q.line_begin;
    size_t end = q.at > 0 ? q.end : q.line_end;
    // An end before the start falls back to the line's end, and then to an empty range, so the
    // range cannot run backwards.
    if (end < start) end = q.line_end;
    if (end < start) end = start;
    // Braces evaluate left to right, so the start is computed first and the end can go on from it.
    Range r{positions.at(start), positions.at(end)};
    JudgeKey key{q.fingerprint, q.rule, q.line, q.print_line, q.remembered ? q.named : std::string()};
    json j = {{"range", range_json(r.start, r.end)},
              {"severity", kSeverityWarning},
              {"code", q.rule},
              {"source", "scrutext"},
              {"message", q.text},
              {"data", key.to_json()}};
    auto note = q.remembered ? notes.find(ascii_lower(q.named)) : notes.end();
    if (note != notes.end()) {
      j["relatedInformation"] = json::array({{{"location", {{"uri", uri}, {"range", j["range"]}}}, {"message", note->second}}});
      // Erased once used, so a later query of the same word does not repeat the note.
      notes.erase(note);
    }
    out.push_back({j.dump(-1, ' ', false, json::error_handler_t::replace), r, q.rule, q.text, std::move(key), true});
  }
  return out;
}

}  // namespace scrutext::lsp

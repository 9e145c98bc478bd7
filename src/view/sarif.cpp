#include "view/sarif.h"

#include <cstdio>

#include "view/findings.h"
#include "view/groups.h"
#include "view/jsontext.h"
#include "view/reviewjson.h"
#include "view/texts.h"
#include "view/rules.h"
#include "view/uri.h"

#ifndef SCRUTEXT_VERSION
#define SCRUTEXT_VERSION "0"
#endif

namespace scrutext::view {

namespace {

constexpr size_t kResultBytes = 320;

const char *level_name(Level l) {
  switch (l) {
    case Level::warning: return "warning";
    case Level::note: return "note";
    case Level::error: return "error";
  }
  return "none";
}

// The index of a rule in the driver's rules: the queries' rules by message
// id, then the notes' rules.
size_t rule_index(const Rule &rule) {
  for (size_t k = 0; k < kNoteRuleCount; k++)
    if (&kNoteRules[k] == &rule) return kMsgCount + k;
  for (int m = 0; m < kMsgCount; m++)
    if (&query_rule(m) == &rule) return static_cast<size_t>(m);
  return 0;
}

void put_descriptor(std::string &s, const Rule &rule, const char *kind) {
  s += "{\"id\":\"";
  s += rule.id;
  s += "\",\"shortDescription\":{\"text\":";
  append_json_text(s, rule_label(rule));
  s += "},\"defaultConfiguration\":{\"level\":\"";
  s += level_name(rule.level);
  s += "\"}";
  if (kind != nullptr) {
    s += ",\"properties\":{\"kind\":";
    append_json_text(s, kind);
    s += '}';
  }
  s += '}';
}

// Bytes in MiB, to one decimal.
std::string megabytes(uint64_t bytes) {
  char s[32];
  snprintf(s, sizeof s, "%.1f", static_cast<double>(bytes) / (1 << 20));
  return s;
}

std::string driver() {
  std::string s = "{\"name\":\"scrutext\",\"version\":\"" SCRUTEXT_VERSION "\",\"rules\":[\n";
  for (int m = 0; m < kMsgCount; m++) {
    put_descriptor(s, query_rule(m), kind_label(kMessages[m].counter).c_str());
    s += ",\n";
  }
  for (size_t k = 0; k < kNoteRuleCount; k++) {
    put_descriptor(s, kNoteRules[k], nullptr);
    s += k + 1 < kNoteRuleCount ? ",\n" : "\n";
  }
  s += "],\"notifications\":[\n";
  for (size_t k = 0; k < kRefusalRuleCount; k++) {
    put_descriptor(s, kRefusalRules[k], nullptr);
    s += k + 1 < kRefusalRuleCount ? ",\n" : "\n";
  }
  return s + "]}";
}

// A file's artifact location, as JSON: made once for all its results.
std::string artifact_location(const std::string &name, const std::string &cwd) {
  ArtifactUri uri = artifact_uri(name, cwd);
  std::string s = "{\"uri\":";
  append_json_text(s, uri.uri);
  if (uri.relative) {
    append_json_key(s, "uriBaseId");
    append_json_text(s, kUriBase);
  }
  return s + '}';
}

// Where a result stands, in the file of that artifact location: at a line
// (and a column), or, with line 0, in lines 1 to last: the whole file.
void put_location(std::string &s, const std::string &artifact, int64_t line, int64_t column, int64_t last = 0) {
  s += "[{\"physicalLocation\":{\"artifactLocation\":";
  s += artifact;
  if (line >= 1) {
    s += ",\"region\":{\"startLine\":" + std::to_string(line);
    if (column >= 1) s += ",\"startColumn\":" + std::to_string(column);
    s += '}';
  } else if (last >= 1) {
    s += ",\"region\":{\"startLine\":1,\"endLine\":" + std::to_string(last) + '}';
  }
  s += "}}]";
}

// A result whose message is already JSON, left open for more members.
void open_result(std::string &s, const Rule &rule, const std::string &message, const std::string &artifact, int64_t line,
                 int64_t column, int64_t last = 0) {
  if (!s.empty()) s += ",\n";
  s += "{\"ruleId\":\"";
  s += rule.id;
  s += "\",\"ruleIndex\":" + std::to_string(rule_index(rule)) + ",\"level\":\"";
  s += level_name(rule.level);
  s += "\",\"message\":{\"text\":" + message + "},\"locations\":";
  put_location(s, artifact, line, column, last);
}

void put_result(std::string &s, const Rule &rule, const std::string &message, const std::string &artifact, int64_t line,
                int64_t column, int64_t last = 0) {
  open_result(s, rule, message, artifact, line, column, last);
  s += '}';
}

void put_fingerprint(std::string &s, std::string_view fingerprint) {
  s += ",\"partialFingerprints\":{\"";
  s += review::kFingerprintKey;
  s += "\":\"";
  s += fingerprint;
  s += "\"}";
}

// A query's fingerprint, its state against the baseline and, judged fine,
// its suppression: external (in the review file), accepted, the note as
// its justification.
void put_query_members(std::string &s, const Book &b, const ViewQuery &q) {
  put_fingerprint(s, review::as_text(q.fingerprint));
  if (b.compared) {
    s += ",\"baselineState\":";
    append_json_baseline(s, q.baseline);
  }
  if (q.mark == nullptr) return;
  s += ",\"suppressions\":[{\"kind\":\"external\",\"status\":\"accepted\"";
  if (q.mark->note) {
    append_json_key(s, "justification");
    append_json_text(s, *q.mark->note);
  }
  s += "}]";
}

// A query of the baseline that this run does not have, where the baseline had it.
void put_absent(std::string &s, const review::BaselineQuery &q, const std::string &uri) {
  std::string m;
  append_json_text(m, q.message);
  open_result(s, query_rule(q.msg), m, uri, q.line, q.column.value_or(0));
  put_fingerprint(s, q.fingerprint);
  s += ",\"baselineState\":\"absent\"}";
}

void put_query(std::string &s, const Book &b, const ViewQuery &q, const std::string &uri) {
  std::string m;
  append_json_book(m, b.utf8, q.text);
  open_result(s, query_rule(q.msg), m, uri, q.line, q.column);
  put_query_members(s, b, q);
  s += '}';
}

// The results of a log of new queries: those new and not judged fine,
// the rest of the book counted as left out.
std::string new_results(const Checked &c, const std::string &name, const std::string &cwd, LeftOut &left,
                        size_t &results) {
  const Book &b = c.book;
  std::string s;
  std::string uri = artifact_location(name, cwd);
  left.notes += static_cast<int64_t>(c.findings.size() + b.duplicates.size());
  left.absent += static_cast<int64_t>(b.absent.size());
  for (const ViewQuery &q : b.queries) {
    if (q.mark != nullptr) left.judged_fine++;
    else if (q.baseline != BaselineState::fresh) left.unchanged++;
    else {
      put_query(s, b, q, uri);
      results++;
    }
  }
  return s;
}

}  // namespace

std::string sarif_results(const Checked &c, const std::string &name, const std::string &cwd, bool only_new,
                          LeftOut &left, size_t &results) {
  std::string s;
  results = 0;
  if (!c.ok) return s;
  const Book &b = c.book;
  if (only_new) return new_results(c, name, cwd, left, results);
  std::string uri = artifact_location(name, cwd);
  // Room for all the results at once (a query's is about 300 bytes and the
  // URI), so that a book of many is not copied again and again as it grows.
  results = c.findings.size() + b.queries.size() + b.duplicates.size() + b.absent.size();
  s.reserve(results * (kResultBytes + uri.size()));
  for (const Finding &f : c.findings) {
    std::string m;
    append_json_text(m, f.message);
    put_result(s, *f.rule, m, uri, 0, 0, b.lines_read);
  }
  for (const ViewQuery &q : b.queries) put_query(s, b, q, uri);
  for (const Duplicate &d : b.duplicates) {
    std::string m;
    append_json_book(m, b.utf8, d.note);
    put_result(s, note_rule(NOTE_DUPLICATE_WORD), m, uri, 0, 0, b.lines_read);
  }
  for (const review::BaselineQuery *q : b.absent) put_absent(s, *q, uri);
  return s;
}

std::string sarif_unmatched_note(const Checked &c, const std::string &name, const std::string &cwd) {
  const Book &b = c.book;
  if (b.unmatched.empty()) return {};
  std::string s = "{\"level\":\"note\",\"message\":{\"text\":";
  append_json_text(s, unmatched_note(b.unmatched.size(), b.review->path));
  s += "},\"locations\":";
  put_location(s, artifact_location(name, cwd), 0, 0);
  return s + '}';
}

std::string sarif_notification(const Checked &c, const std::string &name, const std::string &cwd) {
  const Finding &why = c.refusal;
  size_t index = static_cast<size_t>(why.rule - kRefusalRules);
  std::string s = "{\"descriptor\":{\"id\":\"";
  s += why.rule->id;
  s += "\",\"index\":" + std::to_string(index) + "},\"level\":\"error\",\"message\":{\"text\":";
  append_json_text(s, why.message);
  s += "},\"locations\":";
  put_location(s, artifact_location(name, cwd), 0, 0);
  return s + '}';
}

void SarifLog::put(const std::string &s) {
  out_.write(s.data(), s.size());
  gzipped_.add(s.data(), s.size());
  bytes_ += s.size();
}

void SarifLog::begin(const std::string &cwd, const std::string &category) {
  std::string s =
      "{\"$schema\":\"https://json.schemastore.org/sarif-2.1.0.json\",\"version\":\"2.1.0\",\"runs\":[\n"
      "{\"tool\":{\"driver\":";
  s += driver();
  s += '}';
  // The category, as a code-scanning service reads it: all of the id up to its last '/'.
  append_json_key(s, "automationDetails");
  append_json_key(s += '{', "id", true);
  append_json_text(s, category + "/");
  s += '}';
  runs_ = 1;
  if (!cwd.empty()) {
    append_json_key(s, "originalUriBaseIds");
    append_json_key(s += '{', kUriBase, true);
    append_json_key(s += '{', "uri", true);
    append_json_text(s, folder_uri(cwd));
    s += "}}";
  }
  s += ",\"columnKind\":\"unicodeCodePoints\",\"results\":[\n";
  put(s);
}

void SarifLog::add_results(const std::string &results, size_t count) {
  results_ += count;
  if (results.empty()) return;
  if (any_result_) put(",\n");
  put(results);
  any_result_ = true;
}

void SarifLog::add_notification(const std::string &notification) {
  notifications_ += notifications_.empty() ? "\n" : ",\n";
  notifications_ += notification;
}

void SarifLog::end(int exit_status, const LeftOut *left) {
  std::string s = any_result_ ? "\n]," : "],";
  s += "\"invocations\":[{\"executionSuccessful\":";
  s += exit_status != EXIT_FAIL ? "true" : "false";  // 3 tells of open queries, not of a failure
  s += ",\"exitCode\":" + std::to_string(exit_status);
  s += ",\"toolExecutionNotifications\":[" + notifications_ + (notifications_.empty() ? "]" : "\n]");
  s += "}]";
  if (left != nullptr) {
    s += ",\"properties\":{\"onlyNew\":true,\"leftOut\":{\"unchanged\":" + std::to_string(left->unchanged) +
         ",\"absent\":" + std::to_string(left->absent) + ",\"judgedFine\":" + std::to_string(left->judged_fine) +
         ",\"notes\":" + std::to_string(left->notes) + "}}";
  }
  s += "}\n]}\n";
  put(s);
  gzipped_.finish();
}

std::string SarifLog::limit_warnings() const {
  std::string s;
  if (results_ > kMostResults)
    s += with_arg(with_arg(kTooManyResults, std::to_string(results_)).c_str(), std::to_string(kMostResults));
  if (runs_ > kMostRuns) s += with_arg(with_arg(kTooManyRuns, std::to_string(runs_)).c_str(), std::to_string(kMostRuns));
  if (gzipped_.past())
    s += with_arg(with_arg(kTooLarge, megabytes(bytes_)).c_str(), std::to_string(kMostGzipped >> 20));
  if (!s.empty()) s += kLimitAdvice;
  return s;
}

}  // namespace scrutext::view

// Fuzz target: rules that every report keeps, whatever the bytes and the
// switches.
//  - The exit status is 0 or 1.
//  - The checking pass reads every byte once: its lines, one after another,
//    are the file without its CR and LF bytes.
//  - Every query's line number lies between 1 and the number of lines read,
//    and every column between 1 and the longest line kept.
//  - The same bytes through a pipe give the same report as a regular file.
//  - Overview mode: each counter equals the number of queries of its kind
//    printed without -o, TOTAL equals their sum, and the rest of the report
//    is the same.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/messages.h"
#include "fuzz_run.h"

using namespace scrutext;
using namespace scrutext::fuzz;

namespace {

std::vector<std::string> split_lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(from, nl - from));
    from = nl + 1;
  }
  return lines;
}

bool starts_with(const std::string &s, const char *prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

bool ends_with(const std::string &s, const std::string &suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The report after its file heading.
std::string body(const CheckResult &res, const char *path) {
  char heading[64];
  snprintf(heading, sizeof heading, kFileHeading, path);
  if (!starts_with(res.out, heading)) fail("the report does not begin with the file heading", res.out.substr(0, 200));
  return res.out.substr(strlen(heading));
}

bool same_queries(const std::vector<SeenQuery> &a, const std::vector<SeenQuery> &b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); k++)
    if (a[k].msg != b[k].msg || a[k].line != b[k].line || a[k].column != b[k].column || a[k].text != b[k].text)
      return false;
  return true;
}

void check_status(const CheckResult &res) {
  if (res.status != 0 && res.status != 1) fail("exit status neither 0 nor 1");
  if (res.checked_linecnt > res.linecnt) fail("more lines checked than read");
}

void check_lines(const CheckResult &res, const FuzzCase &c) {
  if (res.status != 0) return;  // refused before the checking pass
  if (res.lines_seen != res.linecnt) fail("lines read and lines shown differ");
  std::string text;
  for (char ch : c.text)
    if (ch != '\r' && ch != '\n') text += ch;
  if (res.line_bytes != text) fail("the lines read are not the bytes of the file");
}

void check_positions(const CheckResult &res) {
  for (const SeenQuery &q : res.queries) {
    if (q.line < 1 || q.line > res.linecnt)
      fail("query line number out of range", std::to_string(q.line) + " of " + std::to_string(res.linecnt));
    if (q.column != -1 && (q.column < 1 || q.column > kLineMax))
      fail("query column out of range", std::to_string(q.column));
  }
}

void check_pipe_agrees(const CheckResult &reg, const char *path, const FuzzCase &c) {
  const CheckResult piped = check_pipe(c.text, {c.switches});
  if (piped.status != reg.status) fail("pipe and file give different exit statuses");
  if (piped.err != reg.err) fail("pipe and file give different error streams", piped.err);
  char pipe_path[32];
  sscanf(piped.out.c_str(), "\n\nFile: %31s", pipe_path);
  if (body(piped, pipe_path) != body(reg, path)) fail("pipe and file give different reports");
  if (!same_queries(piped.queries, reg.queries)) fail("pipe and file give different queries");
}

std::string without_overview(std::string switches) {
  std::string kept;
  for (char ch : switches)
    if (ch != 'O') kept += ch;
  return kept;
}

// The query lines of a report without -o, checked against the listener's
// records; returns the report without them and without the closing notes.
std::vector<std::string> strip_queries(const std::string &text, const std::vector<SeenQuery> &queries) {
  std::vector<std::string> rest;
  size_t k = 0;
  for (const std::string &line : split_lines(text)) {
    if (!starts_with(line, "    Line ")) {
      rest.push_back(line);
      continue;
    }
    if (k == queries.size()) fail("more query lines printed than reported", line);
    const SeenQuery &q = queries[k++];
    if (!starts_with(line, ("    Line " + std::to_string(q.line) + " ").c_str()) || !ends_with(line, " - " + q.text))
      fail("a printed query differs from its record", line + "\n" + q.text);
  }
  if (k != queries.size()) fail("fewer query lines printed than reported");
  while (rest.size() >= 2 && rest[rest.size() - 2].empty() && starts_with(rest.back(), "Note: Queried word "))
    rest.resize(rest.size() - 2);
  return rest;
}

int64_t count_after(const std::string &line, const char *label) {
  if (!starts_with(line, label)) return -1;
  long long v = -1;
  if (sscanf(line.c_str() + strlen(label), "%lld", &v) != 1) return -1;
  return v;
}

// Reads the summary table at the end of an overview report into counts;
// returns the lines before it.
std::vector<std::string> read_summary(const std::string &text, int64_t counts[kCounterCount], int64_t &total) {
  std::vector<std::string> lines = split_lines(text);
  const std::string heading(kSummaryHeading, strlen(kSummaryHeading) - 1);
  size_t h = lines.size();
  while (h > 0 && lines[h - 1] != heading) h--;
  if (h < 3 || !lines[h - 2].empty() || !starts_with(lines[h - 3], "    Checked "))
    fail("overview report without its summary", text.substr(text.size() > 400 ? text.size() - 400 : 0));
  size_t k = h;
  for (int c = 0; c < kCounterCount; c++) {
    counts[c] = 0;
    if (k < lines.size() && starts_with(lines[k], kSummaryLabels[c])) {
      counts[c] = count_after(lines[k], kSummaryLabels[c]);
      if (counts[c] <= 0) fail("a counter line without a positive count", lines[k]);
      k++;
    }
  }
  if (k + 2 != lines.size() || !lines[k].empty()) fail("unexpected lines in the summary", text);
  total = count_after(lines[k + 1], kSummaryTotal);
  lines.resize(h - 3);
  return lines;
}

void check_overview(const char *path, const FuzzCase &c) {
  const CheckResult over = check_file(path, {c.switches, "-o"});
  if (!over.pswit[SW_O]) return;  // -w overrides -o
  const CheckResult quiet = check_file(path, {without_overview(c.switches), "-e"});
  check_status(over);
  if (over.status != quiet.status) fail("-o changes the exit status");
  if (!same_queries(over.queries, quiet.queries)) fail("-o changes the queries made");
  if (over.status != 0) {
    if (over.out != quiet.out) fail("-o changes the report of a refused file");
    return;
  }
  if (over.linecnt != quiet.linecnt || over.checked_linecnt != quiet.checked_linecnt)
    fail("-o changes the lines read or checked");

  int64_t counts[kCounterCount];
  int64_t total = -1;
  const std::vector<std::string> before = read_summary(body(over, path), counts, total);
  char checked[128];
  snprintf(checked, sizeof checked, kSummaryChecked, over.checked_linecnt, over.linecnt,
           over.linecnt - over.checked_linecnt);
  if (body(over, path).find(checked) == std::string::npos) fail("the summary's line counts are wrong");

  int64_t seen[kCounterCount] = {};
  for (const SeenQuery &q : quiet.queries) seen[q.counter]++;
  int64_t sum = 0;
  for (int k = 0; k < kCounterCount; k++) {
    sum += counts[k];
    if (counts[k] != seen[k])
      fail("a counter differs from the queries printed without -o",
           std::string(kSummaryLabels[k]) + std::to_string(counts[k]) + " against " + std::to_string(seen[k]));
  }
  if (total != sum) fail("TOTAL is not the sum of the counter lines");
  if (strip_queries(body(quiet, path), quiet.queries) != before)
    fail("-o changes the report beside the queries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const FuzzCase c = split_input(data, size);
  MemFile file(c.text);
  const CheckResult reg = check_file(file.path(), {c.switches});
  check_status(reg);
  check_lines(reg, c);
  check_positions(reg);
  check_pipe_agrees(reg, file.path(), c);
  check_overview(file.path(), c);
  return 0;
}

// Fuzz target: rules that every report keeps, whatever the bytes and the
// switches.
//  - The exit status is 0 or 1.
//  - The checking pass reads every byte once: its lines, one after another,
//    are the file without its CR and LF bytes (and without the byte order
//    mark that begins a UTF-8 file).
//  - Every query's line number lies between 1 and the number of lines read;
//    a column lies on one of the line's characters, a position (a line-end
//    query) on one of them or just past the last. A UTF-8 file's lines count
//    characters (each byte that begins no valid sequence one), an 8-bit
//    file's bytes.
//  - A file is read as UTF-8 when it begins with a byte order mark, or when
//    it is valid UTF-8 and holds a byte of 128 or more; and a file that is
//    valid UTF-8 gets a report that is valid UTF-8.
//  - The same bytes through a pipe give the same report as a regular file.
//  - Overview mode: each counter equals the number of queries of its kind
//    printed without -o, TOTAL equals their sum, and the rest of the report
//    is the same.
#include <algorithm>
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

// The bytes of the valid UTF-8 sequence that begins at s[k]; 0 when none
// does: no overlong form, no surrogate, nothing above U+10FFFF, nothing
// cut short.
size_t utf8_sequence(const std::string &s, size_t k) {
  auto at = [&s](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  auto in = [&](size_t i, unsigned lo, unsigned hi) { return at(i) >= lo && at(i) <= hi; };
  const unsigned b = at(k);
  if (b < 0x80) return 1;
  unsigned lo = 0x80, hi = 0xBF;
  size_t len = 0;
  if (b >= 0xC2 && b <= 0xDF) len = 2;
  else if (b >= 0xE0 && b <= 0xEF) len = 3;
  else if (b >= 0xF0 && b <= 0xF4) len = 4;
  else return 0;
  if (b == 0xE0) lo = 0xA0;
  if (b == 0xED) hi = 0x9F;
  if (b == 0xF0) lo = 0x90;
  if (b == 0xF4) hi = 0x8F;
  if (!in(k + 1, lo, hi)) return 0;
  for (size_t i = 2; i < len; i++)
    if (!in(k + i, 0x80, 0xBF)) return 0;
  return len;
}

bool valid_utf8(const std::string &s) {
  for (size_t k = 0; k < s.size();) {
    const size_t len = utf8_sequence(s, k);
    if (len == 0) return false;
    k += len;
  }
  return true;
}

// Where the characters of a UTF-8 file begin among the bytes that its
// lines keep (the file from `from` on, without CR and LF bytes): a valid
// sequence is one character, and so is each byte that begins none. The
// file is decoded as it stands, so a CR or LF inside a sequence breaks it
// even though the line keeps the bytes on both sides.
std::vector<bool> utf8_char_starts(const std::string &text, size_t from) {
  std::vector<bool> starts;
  for (size_t k = from; k < text.size();) {
    if (text[k] == '\r' || text[k] == '\n') {
      k++;
      continue;
    }
    const size_t len = utf8_sequence(text, k);
    const size_t n = len == 0 ? 1 : len;  // a sequence holds no CR or LF
    starts.push_back(true);
    starts.insert(starts.end(), n - 1, false);
    k += n;
  }
  return starts;
}

bool starts_with(const std::string &s, const char *prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

bool ends_with(const std::string &s, const std::string &suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The report after its file heading.
std::string body(const CheckResult &res, const char *path) {
  char heading[64];
  snprintf(heading, sizeof heading, "\n\nFile: %s\n\n", path);  // as the text report heads a file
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

// Where the lines read begin in the file: past a byte order mark that a
// UTF-8 reading leaves out.
size_t text_start(const CheckResult &res, const FuzzCase &c) {
  return res.utf8 && starts_with(c.text, "\xEF\xBB\xBF") ? 3 : 0;
}

void check_lines(const CheckResult &res, const FuzzCase &c) {
  if (res.status != 0) return;  // refused before the checking pass
  if (res.lines_seen != res.linecnt) fail("lines read and lines shown differ");
  std::string text;
  for (size_t k = text_start(res, c); k < c.text.size(); k++)
    if (c.text[k] != '\r' && c.text[k] != '\n') text += c.text[k];
  if (res.line_bytes != text) fail("the lines read are not the bytes of the file");
}

// Runs after check_lines: the lines read are the file's bytes.
void check_positions(const CheckResult &res, const FuzzCase &c) {
  std::vector<bool> starts;
  if (res.utf8 && res.status == 0) starts = utf8_char_starts(c.text, text_start(res, c));
  for (const SeenQuery &q : res.queries) {
    if (q.line < 1 || q.line > res.linecnt)
      fail("query line number out of range", std::to_string(q.line) + " of " + std::to_string(res.linecnt));
    if (q.column == -1) continue;
    // Every query with a column or position is made on the line just read.
    if (static_cast<size_t>(q.line) > res.line_ends.size()) fail("a column for a line never shown");
    const size_t from = q.line == 1 ? 0 : res.line_ends[static_cast<size_t>(q.line - 2)];
    const size_t to = res.line_ends[static_cast<size_t>(q.line - 1)];
    int64_t chars = static_cast<int64_t>(to - from);
    if (res.utf8) {
      const auto first = starts.begin() + static_cast<ptrdiff_t>(from);
      chars = std::count(first, first + static_cast<ptrdiff_t>(to - from), true);
    }
    const int64_t last = kMessages[q.msg].form == Form::position ? chars + 1 : chars;
    if (q.column < 1 || q.column > last)
      fail("query column off its line",
           "line " + std::to_string(q.line) + " column " + std::to_string(q.column) + " of " + std::to_string(chars) +
               " characters: " + q.text);
  }
}

// A file that is valid UTF-8 must give a report that is valid UTF-8 too.
void check_encoding(const CheckResult &res, const FuzzCase &c) {
  const bool valid = valid_utf8(c.text);
  const bool multibyte = std::any_of(c.text.begin(), c.text.end(), [](char ch) { return (ch & 0x80) != 0; });
  const bool utf8 = starts_with(c.text, "\xEF\xBB\xBF") || (valid && multibyte);
  // A refused file's report holds only the first pass's warnings.
  const bool read_as_utf8 = res.status == 0 ? res.utf8 : res.out.find(kNotes[NOTE_READ_AS_UTF8].text) != std::string::npos;
  if (read_as_utf8 != utf8) fail(utf8 ? "a UTF-8 file read as 8-bit" : "an 8-bit file read as UTF-8");
  if (!valid) return;
  if (!valid_utf8(res.out)) fail("a UTF-8 file's report is no valid UTF-8");
  if (!valid_utf8(res.err)) fail("a UTF-8 file's error stream is no valid UTF-8");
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
  // The table as the text report lays it out: a heading, a row of each
  // kind that has queries (its label, a colon and the count), the total.
  const std::string heading = "    --------------- Queries found --------------";
  size_t h = lines.size();
  while (h > 0 && lines[h - 1] != heading) h--;
  if (h < 3 || !lines[h - 2].empty() || !starts_with(lines[h - 3], "    Checked "))
    fail("overview report without its summary", text.substr(text.size() > 400 ? text.size() - 400 : 0));
  size_t k = h;
  for (int c = 0; c < kCounterCount; c++) {
    counts[c] = 0;
    const std::string label = std::string("    ") + kKinds[c].label + ":";
    if (k < lines.size() && starts_with(lines[k], label.c_str())) {
      counts[c] = count_after(lines[k], label.c_str());
      if (counts[c] <= 0) fail("a counter line without a positive count", lines[k]);
      k++;
    }
  }
  if (k + 2 != lines.size() || !lines[k].empty()) fail("unexpected lines in the summary", text);
  total = count_after(lines[k + 1], (std::string("    ") + kTotalLabel).c_str());
  lines.resize(h - 3);
  return lines;
}

void check_overview(const char *path, const FuzzCase &c) {
  const CheckResult over = check_file(path, {c.switches, "-o"});
  if (!over.options.overview) return;  // -w overrides -o
  const CheckResult quiet = check_file(path, {without_overview(c.switches), "-e"});
  check_status(over);
  check_encoding(quiet, c);  // with every line echoed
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
  snprintf(checked, sizeof checked, kCheckedLines, over.checked_linecnt, over.linecnt,
           over.linecnt - over.checked_linecnt);
  if (body(over, path).find(checked) == std::string::npos) fail("the summary's line counts are wrong");

  int64_t seen[kCounterCount] = {};
  for (const SeenQuery &q : quiet.queries) seen[q.counter]++;
  int64_t sum = 0;
  for (int k = 0; k < kCounterCount; k++) {
    sum += counts[k];
    if (counts[k] != seen[k])
      fail("a counter differs from the queries printed without -o",
           std::string(kKinds[k].label) + " " + std::to_string(counts[k]) + " against " + std::to_string(seen[k]));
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
  check_positions(reg, c);
  check_encoding(reg, c);
  check_pipe_agrees(reg, file.path(), c);
  check_overview(file.path(), c);
  return 0;
}

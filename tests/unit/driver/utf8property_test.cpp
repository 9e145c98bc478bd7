// A UTF-8 e-text is checked as its 8-bit rendering: for each UTF-8 fixture,
// the report equals the report of the fixture's rendering, written by this
// test's own renderer, apart from what UTF-8 changes on purpose:
//
//   - the warning line that says the file is read as UTF-8;
//   - the two queries that only UTF-8 texts can draw (encoding damage, a
//     quote that faces the wrong way), which are taken out of the UTF-8
//     report and out of its overview counts;
//   - columns and positions count characters: the rendering's columns are
//     mapped to the character column of the original line;
//   - the long and short line queries print the line's characters;
//   - the non-ASCII character query prints the code point (for a byte that
//     is no valid UTF-8, its value), mapped here to the rendered byte;
//   - echoed lines, header fields and quoted text are the file's own
//     characters: the UTF-8 report is rendered before the comparison.
//
// Lengths are not otherwise mapped: the fixtures keep every line's count of
// characters and of rendered bytes on the same side of every limit the
// checks compare lengths with (2, 55, 75, 80, the 79 characters kept of a
// paragraph's first line, the first pass's ratios), and the fixture test
// below fails when one does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <utf8proc.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/checkrun.h"

using namespace scrutext;

namespace {

// ---------------------------------------------------------------------------
// The rendering, written from the rule.

// One character of a UTF-8 text: its code point, or, for a byte that is no
// valid UTF-8, that byte alone.
struct Char {
  uint32_t cp = 0;
  bool valid = true;
  std::string raw;       // its bytes in the text
  std::string rendered;  // its bytes in the 8-bit rendering
};

// The characters of Windows-1252 in 0x80 to 0x9F, by byte (0 where the
// byte holds none).
constexpr uint32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char kOtherLetterByte = 0xC0;  // À: a letter of the upper half
constexpr unsigned char kOtherByte = 0x81;        // no character of Windows-1252, no letter

bool unicode_letter(uint32_t cp) {
  const auto cat = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
  return cat == UTF8PROC_CATEGORY_LU || cat == UTF8PROC_CATEGORY_LL || cat == UTF8PROC_CATEGORY_LT ||
         cat == UTF8PROC_CATEGORY_LM || cat == UTF8PROC_CATEGORY_LO;
}

std::string render_cp(uint32_t cp) {
  if (cp < 0x100) return std::string(1, static_cast<char>(cp));
  switch (cp) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
      return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
      return "\"";
    case 0x2014: case 0x2015:
      return "--";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    default:
      break;
  }
  for (int k = 0; k < 32; k++)
    if (kCp1252High[k] == cp) return std::string(1, static_cast<char>(0x80 + k));
  return std::string(1, static_cast<char>(unicode_letter(cp) ? kOtherLetterByte : kOtherByte));
}

// The characters of s. A sequence that is not valid UTF-8 (a stray
// continuation byte, a lead byte without its continuations, an overlong
// form, a surrogate, a code point above U+10FFFF) gives its first byte as
// one character, and decoding goes on with the next byte.
std::vector<Char> decode(const std::string &s) {
  std::vector<Char> out;
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  const size_t n = s.size();
  for (size_t k = 0; k < n;) {
    const unsigned char b = p[k];
    size_t len = 0;
    uint32_t cp = 0, min = 0;
    if (b < 0x80) len = 1, cp = b;
    else if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1Fu, min = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0Fu, min = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07u, min = 0x10000;
    bool ok = len > 0 && k + len <= n;
    for (size_t i = 1; ok && i < len; i++) {
      if ((p[k + i] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (p[k + i] & 0x3Fu);
    }
    if (ok && (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    Char c;
    if (ok) {
      c.cp = cp;
      c.raw = s.substr(k, len);
      c.rendered = render_cp(cp);
    } else {
      len = 1;
      c.cp = b;
      c.valid = false;
      c.raw = s.substr(k, 1);
      c.rendered = std::string(1, static_cast<char>(kOtherByte));
    }
    out.push_back(c);
    k += len;
  }
  return out;
}

constexpr char kBom[] = "\xEF\xBB\xBF";

bool starts_with_bom(const std::string &s) { return s.compare(0, 3, kBom) == 0; }

// The 8-bit rendering of a UTF-8 text (a byte order mark at its start is
// no character), or of the UTF-8 report of one.
std::string render(const std::string &utf8, bool file) {
  std::string out;
  for (const Char &c : decode(file && starts_with_bom(utf8) ? utf8.substr(3) : utf8)) out += c.rendered;
  return out;
}

// Whether s is valid UTF-8 throughout.
bool valid_utf8(const std::string &s) {
  for (const Char &c : decode(s))
    if (!c.valid) return false;
  return true;
}

// Whether an 8-bit checker would read s as UTF-8: a byte order mark, or
// valid UTF-8 with a character of more than one byte.
bool read_as_utf8(const std::string &s) {
  if (starts_with_bom(s)) return true;
  bool multi = false;
  for (const Char &c : decode(s)) {
    if (!c.valid) return false;
    if (c.raw.size() > 1) multi = true;
  }
  return multi;
}

// The letters of the 8-bit texts, byte by byte.
bool letter8(unsigned char b) {
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return true;
  if (b < 140) return false;
  if (b >= 192) return b != 208 && b != 215 && b != 222 && b != 240 && b != 247 && b != 254;
  return b == 140 || b == 142 || b == 156 || b == 158 || b == 159;
}

TEST(Utf8Rendering, FollowsTheRule) {
  struct Case {
    const char *utf8, *rendered;
  } cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},                            // é as its Latin-1 byte
      {"\xC2\xAB" "a\xC2\xA0" "b\xC2\xBB", "\xAB" "a\xA0" "b\xBB"},  // « no-break space »
      {"\xE2\x80\x98q\xE2\x80\x99 \xE2\x80\x9Aq\xE2\x80\x9B \xE2\x80\xB2", "'q' 'q' '"},
      {"\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x9Eq\xE2\x80\x9F \xE2\x80\xB3", "\"q\" \"q\" \""},
      {"a\xE2\x80\x94" "b\xE2\x80\x95" "c", "a--b--c"},
      {"\xE2\x80\x90\xE2\x80\x91\xE2\x80\x92\xE2\x80\x93\xE2\x88\x92", "-----"},
      {"so\xE2\x80\xA6", "so..."},
      {"\xC5\x92\xC5\x93\xC5\xA0\xC5\xBD\xC5\xB8\xE2\x82\xAC\xE2\x84\xA2\xE2\x80\xA2", "\x8C\x9C\x8A\x8E\x9F\x80\x99\x95"},
      {"\xC5\x82\xC5\x91\xCE\xBB\xD0\x96\xC4\x81", "\xC0\xC0\xC0\xC0\xC0"},  // ł ő λ Ж ā
      {"\xE2\x98\x85\xE2\x86\x92\xC2\xA0", "\x81\x81\xA0"},                // ★ → are no letters
      {"\xEF\xBB\xBFx\xEF\xBB\xBFy", "x\x81y"},                            // only the first BOM goes
      {"caf\xE9 z", "caf\x81 z"},                                          // a byte that is no UTF-8
      {"\xC0\xAF\xED\xA0\x80", "\x81\x81\x81\x81\x81"},  // an overlong form, a surrogate
  };
  for (const Case &c : cases) EXPECT_EQ(render(c.utf8, true), c.rendered) << c.utf8;
}

// ---------------------------------------------------------------------------
// The lines of a text as the checking pass reads them.

struct Line {
  std::vector<Char> chars;
  std::vector<int> char_of_place;  // the character whose rendering holds each rendered place

  int length() const { return static_cast<int>(chars.size()); }
  int rendered_length() const { return static_cast<int>(char_of_place.size()); }
  // The character column of rendered column col (1-based); a column past
  // the rendering's end counts one character a place.
  int64_t char_column(int64_t col) const {
    if (col < 1) return col;
    if (col > rendered_length()) return length() + (col - rendered_length());
    return char_of_place[static_cast<size_t>(col - 1)] + 1;
  }
};

// The lines of a UTF-8 text: cut at each line feed, carriage returns left
// out, the byte order mark at the start dropped. A last line without its
// line feed is kept too (the first pass reads it).
std::vector<Line> lines_of(const std::string &text) {
  std::vector<Line> lines;
  std::string body = starts_with_bom(text) ? text.substr(3) : text;
  size_t at = 0;
  while (at < body.size()) {
    size_t lf = body.find('\n', at);
    std::string raw = body.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
    std::string stored;
    for (char ch : raw)
      if (ch != '\r') stored += ch;
    Line line;
    line.chars = decode(stored);
    for (size_t c = 0; c < line.chars.size(); c++)
      for (size_t k = 0; k < line.chars[c].rendered.size(); k++) line.char_of_place.push_back(static_cast<int>(c));
    lines.push_back(std::move(line));
    if (lf == std::string::npos) break;
    at = lf + 1;
  }
  return lines;
}

// Why the text's report could differ from its rendering's for lengths
// alone, beyond what the comparison maps; empty when it cannot.
std::string unfit(const std::string &text) {
  std::ostringstream why;
  auto side = [](int64_t n) { return std::vector<bool>{n > 2, n < 55, n > 55, n > 75, n > 80}; };
  const std::vector<Line> lines = lines_of(text);
  int64_t chars = 0, bytes = 0, bin = 0, alpha = 0;
  for (size_t n = 0; n < lines.size(); n++) {
    const Line &l = lines[n];
    chars += l.length();
    bytes += l.rendered_length();
    for (const Char &c : l.chars)
      for (char b : c.rendered) {
        const auto u = static_cast<unsigned char>(b);
        bin += u >= 128;
        alpha += letter8(u);
      }
    if (side(l.length()) != side(l.rendered_length()))
      why << "line " << n + 1 << ": " << l.length() << " characters, " << l.rendered_length() << " rendered\n";
    if (l.rendered_length() > 2046) why << "line " << n + 1 << " is cut by the readers\n";
    // A paragraph's first line is kept for its echo to the 79th rendered place.
    if (l.rendered_length() > 79 && l.char_of_place[78] == l.char_of_place[79])
      why << "line " << n + 1 << ": a character spans the 79th place\n";
  }
  auto verdicts = [&](int64_t tot) {
    return std::vector<bool>{bin * 4 > tot, alpha * 4 < tot, bin * 100 > tot || bin > 200};
  };
  if (verdicts(chars) != verdicts(bytes)) why << "the first pass's ratios differ\n";
  return why.str();
}

// ---------------------------------------------------------------------------
// Running the checker in-process, as its main runs it.

// Counts the queries that only UTF-8 texts draw.
class Utf8OnlyCount : public Listener {
 public:
  void query(const QueryEvent &rec) override {
    if (rec.msg == MSG_ENCODING_DAMAGE) damage++;
    if (rec.msg == MSG_QUOTE_FACING) facing++;
  }
  int64_t damage = 0, facing = 0;
};

// The report of path as main writes it, summary included. When only is
// given, the UTF-8-only queries it counted are taken out of the summary's
// counts.
// The text report, with the counts of the summary less those of only.
class ReportLess : public TextReport {
 public:
  ReportLess(Output &out, Output &err, const Options &o, const Utf8OnlyCount *only)
      : TextReport(out, err, o), only_(only) {}
  void summary(const SummaryEvent &e) override {
    int64_t counters[kCounterCount];
    std::copy(e.counters, e.counters + kCounterCount, counters);
    if (only_ != nullptr) {
      counters[CNT_BIN] -= only_->damage;
      counters[CNT_PUNCT] -= only_->facing;
    }
    TextReport::summary({e.lines_read, e.lines_checked, counters});
  }

 private:
  const Utf8OnlyCount *only_;
};

std::string report_of(const std::string &path, const std::string &switches, const Utf8OnlyCount *only = nullptr) {
  Output out, err;
  const Options o = checkrun::options_for(switches);
  ReportLess report(out, err, o, only);
  EXPECT_EQ(check(Source::file(path.c_str()), o, report), EXIT_OK) << path;
  out.flush();
  return out.text();
}

Utf8OnlyCount utf8_only_queries(const std::string &path, const std::string &switches) {
  Utf8OnlyCount count;
  EXPECT_EQ(check(Source::file(path.c_str()), checkrun::options_for(switches), count), EXIT_OK);
  return count;
}

bool echoes(const std::string &switches) {
  return checkrun::options_for(switches).echo;
}

// ---------------------------------------------------------------------------
// The two reports, brought to the same terms.

std::vector<std::string> split_lines(const std::string &s) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t lf; (lf = s.find('\n', at)) != std::string::npos; at = lf + 1) out.push_back(s.substr(at, lf - at));
  out.push_back(s.substr(at));
  return out;
}

std::string join_lines(const std::vector<std::string> &lines) {
  std::string out;
  for (size_t k = 0; k < lines.size(); k++) out += (k > 0 ? "\n" : "") + lines[k];
  return out;
}

// A query line: "    Line N - TEXT", "    Line N column C - TEXT" or
// "    Line N position C - TEXT".
struct QueryLine {
  int64_t line = 0;
  std::string place;  // "", "column" or "position"
  int64_t column = 0;
  std::string text;
};

bool parse_query(const std::string &s, QueryLine &q) {
  const std::string head = "    Line ";
  if (s.compare(0, head.size(), head) != 0) return false;
  size_t k = head.size(), d = k;
  while (d < s.size() && isdigit(static_cast<unsigned char>(s[d]))) d++;
  if (d == k) return false;
  q.line = std::stoll(s.substr(k, d - k));
  for (const char *place : {"column", "position"}) {
    const std::string p = std::string(" ") + place + " ";
    if (s.compare(d, p.size(), p) != 0) continue;
    size_t e = d + p.size(), f = e;
    while (f < s.size() && isdigit(static_cast<unsigned char>(s[f]))) f++;
    if (f == e) return false;
    q.place = place;
    q.column = std::stoll(s.substr(e, f - e));
    d = f;
    break;
  }
  if (s.compare(d, 3, " - ") != 0) return false;
  q.text = s.substr(d + 3);
  return true;
}

std::string format_query(const QueryLine &q) {
  std::string s = "    Line " + std::to_string(q.line);
  if (!q.place.empty()) s += " " + q.place + " " + std::to_string(q.column);
  return s + " - " + q.text;
}

const Line *line_at(const std::vector<Line> &lines, int64_t n) {
  return n >= 1 && n <= static_cast<int64_t>(lines.size()) ? &lines[static_cast<size_t>(n - 1)] : nullptr;
}

// The first character of the line that the non-ASCII character query
// finds in its rendering, or nullptr.
const Char *first_non_ascii(const Line &l) {
  for (const Char &c : l.chars)
    for (char b : c.rendered) {
      const auto u = static_cast<unsigned char>(b);
      if (u == 0) return nullptr;  // the checks' text ends at a NUL
      if ((u < 32 && u != 9 && u != 10) || u > 126) return &c;
    }
  return nullptr;
}

bool starts(const std::string &s, const std::string &p) { return s.compare(0, p.size(), p) == 0; }

// The file heading names the file; both reports name it X.
void name_file(std::vector<std::string> &rep) {
  for (std::string &s : rep)
    if (starts(s, "File: ")) {
      s = "File: X";
      return;
    }
}

// The UTF-8 report in the terms of its rendering's: the UTF-8 warning and
// the UTF-8-only queries (with their echoes) taken out, the code points of
// the non-ASCII query as the rendered bytes, then the whole rendered.
// removed receives the number of queries taken out.
std::string normal_utf8_report(const std::string &report, const std::vector<Line> &lines, bool echo,
                               int64_t &removed) {
  std::vector<std::string> rep = split_lines(report);
  name_file(rep);
  // The warning stands among the first pass's lines, before any query.
  int warnings = 0;
  for (size_t k = 0; k < rep.size() && !starts(rep[k], "    Line "); k++)
    if (starts(rep[k], "   --> ") && rep[k].find("UTF-8") != std::string::npos) {
      rep.erase(rep.begin() + static_cast<long>(k));
      warnings++;
      break;
    }
  EXPECT_EQ(warnings, 1) << "the report says that the file is read as UTF-8";

  std::vector<std::string> out;
  removed = 0;
  for (const std::string &s : rep) {
    QueryLine q;
    if (!parse_query(s, q)) {
      out.push_back(s);
      continue;
    }
    if (starts(q.text, "Encoding damage? ") || q.text == "Quote faces the wrong way?") {
      removed++;
      if (echo) {  // "\n" echo "\n" message
        EXPECT_GE(out.size(), 2u);
        EXPECT_EQ(out.size() >= 2 ? out[out.size() - 2] : "?", "");
        out.resize(out.size() >= 2 ? out.size() - 2 : 0);
      }
      continue;
    }
    const std::string nonascii = "Non-ASCII character ";
    if (starts(q.text, nonascii)) {
      const Line *l = line_at(lines, q.line);
      const Char *c = l != nullptr ? first_non_ascii(*l) : nullptr;
      if (c != nullptr && q.text == nonascii + std::to_string(c->cp)) {
        q.text = nonascii + std::to_string(static_cast<unsigned char>(c->rendered[0]));
        out.push_back(format_query(q));
        continue;
      }
    }
    out.push_back(s);
  }
  return render(join_lines(out), false);
}

// The rendering's report in the terms of the UTF-8 report's: columns and
// positions as character columns, the lengths of long and short lines as
// their characters.
std::string normal_8bit_report(const std::string &report, const std::vector<Line> &lines) {
  std::vector<std::string> rep = split_lines(report);
  name_file(rep);
  for (std::string &s : rep) {
    QueryLine q;
    if (!parse_query(s, q)) continue;
    const Line *l = line_at(lines, q.line);
    if (l == nullptr) continue;
    if (!q.place.empty()) q.column = l->char_column(q.column);
    for (const char *what : {"Long line ", "Short line "}) {
      if (!starts(q.text, what)) continue;
      const std::string len = std::to_string(l->rendered_length());
      const std::string rest = q.text.substr(strlen(what));
      if (starts(rest, len) && (rest.size() == len.size() || rest.substr(len.size()) == "?"))
        q.text = what + std::to_string(l->length()) + rest.substr(len.size());
    }
    s = format_query(q);
  }
  return join_lines(rep);
}

// ---------------------------------------------------------------------------
// The fixtures and the property.

const char *const kFixtures[] = {
    "harbour",  // byte order mark, CR LF with a few irregular ends, header and footer
    "ledger",   // no byte order mark, CR LF; tags, entities, tabs, long lines, typos
    "steppe",   // LF alone; Cyrillic, Greek, Polish, Hungarian: many foreign letters
    "verses",   // CR LF; single quotes, short lines, ".," in bulk
    "damage",   // byte order mark, LF; encoding damage, quotes facing the wrong way,
                // a byte that is no UTF-8, a U+FEFF inside a word
    "orme",     // 160 lines of the benchmark's generated UTF-8 prose as it was: a release's
                // byte order mark, CR LF, header without footer
};

const char *const kSwitchSets[] = {"", "-s", "-v", "-o", "-x", "-t", "-sepxlhv", "-e", "-l", "-h", "-sp", "-ov", "-xt", "-ox"};

std::string fixture_path(const std::string &name) {
  return std::string(SCRUTEXT_UNIT_TESTDATA) + "/utf8/" + name + ".txt";
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The rendering of a fixture, written for each test: the tests may run in
// processes of their own at the same time, each with its own file.
std::string rendering_path(const std::string &name) {
  const std::string path =
      ::testing::TempDir() + "scrutext-utf8property-" + name + "-" + std::to_string(getpid()) + ".txt";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << render(read_file(fixture_path(name)), true);
  return path;
}

class Utf8Fixture : public ::testing::TestWithParam<const char *> {};

TEST_P(Utf8Fixture, IsFitForTheComparison) {
  const std::string text = read_file(fixture_path(GetParam()));
  const size_t lines = lines_of(text).size();
  EXPECT_GE(lines, 30u);
  EXPECT_LE(lines, 200u);
  EXPECT_TRUE(read_as_utf8(text));
  EXPECT_FALSE(read_as_utf8(render(text, true))) << "the rendering must be read as an 8-bit text";
  EXPECT_EQ(unfit(text), "");
}

std::string fixture_name(const ::testing::TestParamInfo<const char *> &param) { return param.param; }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Fixture, ::testing::ValuesIn(kFixtures), fixture_name);

class Utf8Property : public ::testing::TestWithParam<std::tuple<const char *, const char *>> {};

TEST_P(Utf8Property, ReportIsTheRenderingsReport) {
  const std::string name = std::get<0>(GetParam());
  const std::string switches = std::get<1>(GetParam());
  const std::string path = fixture_path(name);
  const std::string text = read_file(path);
  const std::vector<Line> lines = lines_of(text);

  const Utf8OnlyCount only = utf8_only_queries(path, switches);
  const std::string report = report_of(path, switches, &only);
  if (valid_utf8(text)) {
    EXPECT_TRUE(valid_utf8(report)) << "the report of a valid UTF-8 text is valid UTF-8";
  }
  int64_t removed = 0;
  const std::string utf8 = normal_utf8_report(report, lines, echoes(switches), removed);
  const std::string rendered = rendering_path(name);
  const std::string eight = normal_8bit_report(report_of(rendered, switches), lines);
  std::remove(rendered.c_str());
  EXPECT_EQ(utf8, eight);
  if (switches.find('o') == std::string::npos) {  // an overview prints no query
    EXPECT_EQ(removed, only.damage + only.facing) << "every UTF-8-only query is taken out";
  }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<const char *, const char *>> &param) {
  const std::string sw = std::get<1>(param.param);
  std::string name = std::string(std::get<0>(param.param)) + "_";
  if (sw.empty()) return name + "none";
  for (char c : sw)
    if (c != '-' && c != ' ') name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Property,
                         ::testing::Combine(::testing::ValuesIn(kFixtures), ::testing::ValuesIn(kSwitchSets)),
                         case_name);

}  // namespace

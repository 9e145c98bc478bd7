#include "view/page.h"

#include <nettle/base64.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "view/assets.h"
#include "core/check.h"
#include "view/escape.h"
#include "view/jsontext.h"
#include "view/groups.h"
#include "view/reviewjson.h"
#include "view/tally.h"
#include "view/texts.h"

namespace scrutext::view {

namespace {

constexpr size_t kFlushAt = 1 << 16;
constexpr size_t kBadgeAlign = 76;   // at most this many characters of text before a line's queries
constexpr size_t kDuplicatesPerRow = 8;

// A query's place: the line it is shown at, kept within the file.
size_t shown_line(const Book &b, const ViewQuery &q) {
  int64_t n = std::max<int64_t>(static_cast<int64_t>(b.line_count()), 1);
  return static_cast<size_t>(std::clamp<int64_t>(q.line, 1, n));
}

// The queries in the order of the page: by line, in report order within a line.
std::vector<size_t> page_order(const Book &b) {
  std::vector<size_t> order(b.queries.size());
  for (size_t k = 0; k < order.size(); k++) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return shown_line(b, b.queries[x]) < shown_line(b, b.queries[y]); });
  return order;
}

// Text of the book, or of the report on it, as HTML: read as the book is written.
void append_text(std::string &s, const Book &b, std::string_view t) {
  if (b.utf8) append_html_utf8(s, t);
  else append_html(s, t);
}

// Its width in characters.
size_t width_of(const Book &b, std::string_view t) { return b.utf8 ? utf8_chars(t) : t.size(); }

// A message's label in the table, as HTML: its text with the argument
// left out.
std::string message_label(int msg) {
  std::string s;
  append_html(s, kMessages[msg].text);
  size_t pct = s.find('%');
  if (pct != std::string::npos) s.replace(pct, 2, "\xE2\x80\xA6");  // an ellipsis
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A query's classes: its group and message, "ok" when judged fine, "nw"
// when new against the baseline.
std::string mark_classes(const char *what, const ViewQuery &q) {
  std::string s = std::string(what) + " g" + std::to_string(group_of(q.msg)) + " m" + std::to_string(q.msg);
  if (q.mark != nullptr) s += " ok";
  if (q.baseline == BaselineState::fresh) s += " nw";
  return s;
}

size_t widest_line(const Book &b) {
  size_t widest = 0;
  for (size_t n = 1; n <= b.line_count(); n++) widest = std::max(widest, width_of(b, b.line(n)));
  return widest;
}

// Where the queries of a line begin: after the book's widest line, or
// after kBadgeAlign characters when lines are longer than that.
size_t badge_column(const Book &b) { return std::min(kBadgeAlign, widest_line(b)); }

// A line wider than the text pane wraps within it, so the page is never
// wider than the window; every other line is one line high.
std::string page_style(const Book &b) {
  std::string s = kPageStyle;
  std::string px = std::to_string(kLinePixels) + "px";
  s += "#text{line-height:" + px + "}\n";
  s += "#text>div>div{min-height:" + px + "}\n";
  s += ".t{min-width:min(" + std::to_string(badge_column(b)) + "ch,100%)}\n";
  s += "#text .k{contain-intrinsic-size:auto " + std::to_string(kLinePixels * kBlockLines) + "px}\n";
  // Line numbers are counted, not written: each block starts its count anew
  // at its first line, since a block laid out only on screen keeps its
  // counters to itself and sees none from outside.
  for (size_t k = 0; k * kBlockLines < b.line_count(); k++)
    s += "#text>div:nth-child(" + std::to_string(k + 1) + ")>:first-child{counter-reset:ln " +
         std::to_string(k * kBlockLines) + "}\n";
  for (int m = 0; m < kMsgCount; m++) {
    std::string off = ".off" + std::to_string(m) + " .m" + std::to_string(m);
    s += off + ".q{display:none}" + off + ".c{background:none}\n";
  }
  return s;
}

void put_head(std::string &s, const Book &b, const std::string &style) {
  s += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  s += content_policy(style, kPageScript);
  s += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  append_html_name(s, b.filename);
  s += kTitleSuffix;
  s += "</title>\n<style>";
  s += style;
  s += "</style>\n</head>\n<body>\n";
}

// The report's notes of the queried words that came again, each word
// with the times it did: a table of a few to a row, where the report
// gives each a paragraph. There are none where the report writes none.
void put_duplicates(std::string &s, const Book &b) {
  if (b.notes.empty()) return;
  s += "<div class=\"dups\" tabindex=\"0\" role=\"region\" aria-label=\"";
  s += kDuplicatesCaption;
  s += "\"><table class=\"dup\">\n<caption>";
  s += kDuplicatesCaption;
  s += "</caption>\n";
  size_t n = b.duplicates.size();
  for (size_t k = 0; k < n; k++) {
    if (k % kDuplicatesPerRow == 0) s += "<tr>";
    s += "<td class=\"w\">";
    append_text(s, b, b.duplicates[k].word);
    s += "</td><td class=\"n\">";
    s += std::to_string(b.duplicates[k].count);
    s += "</td>";
    if (k % kDuplicatesPerRow == kDuplicatesPerRow - 1 || k + 1 == n) s += "</tr>\n";
  }
  s += "</table></div>\n";
}

void put_heading(std::string &s, const Book &b) {
  s += "<div id=\"book\">\n<header>\n<h1>";
  append_html_name(s, b.filename);
  s += "</h1>\n<pre class=\"f\">";
  for (const std::string *part : {&b.findings, &b.checked}) {
    std::string_view rest = *part;
    while (!rest.empty()) {
      size_t end = std::min(rest.find('\n'), rest.size());
      append_text(s, b, rest.substr(0, end));
      s += '\n';
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  s += "</pre>\n";
  if (!b.unmatched.empty()) {
    s += "<p class=\"um\">";
    append_html_name(s, unmatched_note(b.unmatched.size(), b.review->path));
    s += "</p>\n";
  }
  put_duplicates(s, b);
  s += "</header>\n";
}

// The open and the judged queries of a row, which the script keeps up to date.
void put_count_cells(std::string &s, int64_t all, int64_t judged) {
  s += "<td class=\"n\">";
  s += std::to_string(all - judged);
  s += "</td><td class=\"n\">";
  s += std::to_string(judged);
  s += "</td></tr>\n";
}

struct Judged {
  int64_t by_kind[kCounterCount] = {};
  int64_t by_msg[kMsgCount] = {};
  int64_t total = 0;
};

Judged judged_of(const std::vector<ViewQuery> &queries) {
  Judged j;
  for (const ViewQuery &q : queries) {
    if (q.mark == nullptr) continue;
    j.by_kind[q.counter]++;
    j.by_msg[q.msg]++;
    j.total++;
  }
  return j;
}

// Going to a query by its number, and the kind that n and p step through.
void put_finding_controls(std::string &s, const Tally &t) {
  s += "<p class=\"find\"><label>";
  s += kGoTo;
  s += " <input id=\"goto\" type=\"number\" min=\"1\" inputmode=\"numeric\" autocomplete=\"off\"></label>";
  s += "<label>";
  s += kStepThrough;
  s += " <select id=\"pick\"><option value=\"\">";
  s += kEveryKind;
  s += "</option>";
  for (int kind = 0; kind < kCounterCount; kind++) {
    if (t.by_kind[kind] == 0) continue;
    s += "<option>";
    append_html(s, kind_label(kind));
    s += "</option>";
  }
  s += "</select></label></p>\n";
}

void put_counts(std::string &s, const Tally &t, const Judged &j) {
  s += "<nav id=\"counts\">\n";
  put_finding_controls(s, t);
  s += "<ul class=\"legend\">";
  for (int g = 0; g < kGroupCount; g++) {
    s += "<li><i class=\"sw g" + std::to_string(g) + "\"></i>";
    s += kGroupNames[g];
    s += "</li>";
  }
  s += "</ul>\n<table id=\"kinds\">\n<thead><tr><th scope=\"col\">";
  s += kKindColumn;
  s += "</th><th scope=\"col\" class=\"n\">";
  s += kOpenColumn;
  s += "</th><th scope=\"col\" class=\"n\">";
  s += kJudgedColumn;
  s += "</th></tr></thead>\n";
  for (int kind = 0; kind < kCounterCount; kind++) {
    if (t.by_kind[kind] == 0) continue;
    std::string k = std::to_string(kind);
    s += "<tr class=\"kind\"><td><label><input type=\"checkbox\" checked data-kind=\"" + k + "\">";
    append_html(s, kind_label(kind));
    s += "</label></td>";
    put_count_cells(s, t.by_kind[kind], j.by_kind[kind]);
    for (int m = 0; m < kMsgCount; m++) {
      if (kMessages[m].counter != kind || t.by_msg[m] == 0) continue;
      s += "<tr class=\"msg\"><td><label><input type=\"checkbox\" checked data-msg=\"" + std::to_string(m) +
           "\" data-of=\"" + k + "\"><i class=\"sw g" + std::to_string(group_of(m)) + "\"></i>";
      s += message_label(m);
      s += "</label></td>";
      put_count_cells(s, t.by_msg[m], j.by_msg[m]);
    }
  }
  s += "<tr class=\"total\"><td>";
  append_html(s, kTotalLabel);
  s += "</td>";
  put_count_cells(s, t.total, j.total);
  s += "</table>\n<p><button id=\"all\" type=\"button\">";
  s += kShowAll;
  s += "</button><button id=\"none\" type=\"button\">";
  s += kShowNone;
  s += "</button></p>\n<p class=\"keys\">";
  s += kKeysHint;
  s += "</p>\n";
}

// With a baseline, the queries it has that the book has no more: their
// line then, their rule and message.
void put_absent(std::string &s, const Book &b) {
  if (!b.compared || b.absent.empty()) return;
  s += "<details id=\"absent\"><summary>" + std::to_string(b.absent.size());
  s += kAbsentWords;
  s += "</summary><ul>\n";
  for (const review::BaselineQuery *q : b.absent) {
    s += "<li>L" + std::to_string(q->line) + " ";
    append_html(s, kMessages[q->msg].rule);
    s += ": ";
    append_html_name(s, q->message);
    if (q->text) {
      s += " <q>";
      append_html_name(s, *q->text);
      s += "</q>";
    }
    s += "</li>\n";
  }
  s += "</ul></details>\n";
}

// The review's controls: the counts of queries, of those judged fine
// (which the script keeps up to date) and of the new ones, whether to
// show those judged fine, whether to show the new ones only (with a
// baseline), the current query judged fine or not and its note, and the
// export of the review file. The page's words are in view/texts.cpp.
void put_review_controls(std::string &s, const Book &b) {
  size_t fresh = 0;
  for (const ViewQuery &q : b.queries) fresh += q.baseline == BaselineState::fresh ? 1 : 0;
  s += "<div id=\"review\">\n<p id=\"tally\">" + std::to_string(b.queries.size());
  s += b.queries.size() == 1 ? kQueryWord : kQueriesWord;
  s += ", <span id=\"fine-count\">" + std::to_string(b.judged()) + "</span>";
  s += kJudgedFineWords;
  if (b.compared) s += ", " + std::to_string(fresh) + kNewWords;
  s += "</p>\n<p><label><input type=\"checkbox\" id=\"show-fine\" autocomplete=\"off\">";
  s += kShowFine;
  s += "</label>";
  if (b.compared) {
    s += "<br><label><input type=\"checkbox\" id=\"new-only\" autocomplete=\"off\">";
    s += kNewOnly;
    s += "</label>";
  }
  s += "</p>\n<p><button id=\"export\" type=\"button\">";
  s += kExportReview;
  s += "</button></p>\n<div id=\"orphans\" hidden data-drop=\"";
  s += kOrphanDrop;
  s += "\" data-dropped=\"";
  s += kOrphanDropped;
  s += "\"><h2>";
  s += kOrphansHeading;
  s += "</h2><ul></ul></div>\n";
  put_absent(s, b);
  s += "</div>\n</nav>\n";
}

// The bar that stays in view: the current query, announced as it changes,
// the steps to the next and the previous, judging it fine and its note, and
// on a narrow screen the way to the panel. It comes before the text, so
// that the keys find it while a long text loads.
void put_bar(std::string &s) {
  s += "<section id=\"bar\" aria-label=\"";
  s += kBarLabel;
  s += "\">\n<p id=\"status\" role=\"status\" data-fine=\"  \xE2\x9C\x93";
  s += kJudgedFineWords;
  s += "\">";
  s += kNoQueryYet;
  s += "</p>\n<p class=\"acts\"><button id=\"prev\" type=\"button\">";
  s += kPrevious;
  s += "</button><button id=\"next\" type=\"button\">";
  s += kNext;
  s += "</button><button id=\"fine\" type=\"button\" disabled data-undo=\"";
  s += kNotFine;
  s += "\">";
  s += kJudgeFine;
  s += "</button><input id=\"note\" type=\"text\" autocomplete=\"off\" disabled aria-label=\"";
  s += kNoteLabel;
  s += "\" placeholder=\"";
  s += kNotePlaceholder;
  s += "\"><span id=\"unexported\" data-one=\"";
  s += kOneUnexported;
  s += "\" data-many=\"";
  s += kManyUnexported;
  s += "\"></span><button id=\"panel\" type=\"button\" aria-controls=\"counts\" aria-expanded=\"false\">";
  s += kPanel;
  s += "</button></p>\n</section>\n";
}

// The columns of a line's queries, 0-based, as places in its bytes: in
// a UTF-8 book each column is a character, found in one walk along the
// line. cols is in the order of its columns; past the end is the end.
void columns_to_places(std::vector<std::pair<size_t, size_t>> &cols, const Book &b, std::string_view text) {
  size_t chr = 0, at = 0;
  for (auto &col : cols) {
    if (!b.utf8) {
      col.first = std::min(col.first, text.size());
      continue;
    }
    for (; chr < col.first && at < text.size(); chr++) at += utf8_char_length(text.data() + at, text.size() - at);
    col.first = at;
  }
}

// Where a query is marked on its line, 0-based in characters: its column,
// one character; or, where it has none, what it names. Its length is 0
// where it marks nothing.
std::pair<size_t, size_t> marked_span(const ViewQuery &q) {
  if (q.column >= 1) return {static_cast<size_t>(q.column - 1), 1};
  if (q.at >= 1 && q.extent >= 1) return {static_cast<size_t>(q.at - 1), static_cast<size_t>(q.extent)};
  return {0, 0};
}

// The bytes of count characters of text from place at.
size_t span_bytes(const Book &b, std::string_view text, size_t at, size_t count) {
  if (!b.utf8) return std::min(count, text.size() - at);
  size_t end = at;
  for (; count > 0 && end < text.size(); count--) end += utf8_char_length(text.data() + end, text.size() - end);
  return end - at;
}

// A line's text with what each query points at marked: the character under
// its column, or what it names, wrapped once for each query there; marks
// that begin at one place cover the same text, up to the next mark at most,
// so that they nest; a column past the end marks a space after it.
void put_marked_text(std::string &s, const Book &b, std::string_view text, const size_t *first, const size_t *last) {
  std::vector<std::pair<size_t, size_t>> cols;  // 0-based column, then place; the query
  for (const size_t *k = first; k != last; k++) {
    if (marked_span(b.queries[*k]).second > 0) cols.push_back({marked_span(b.queries[*k]).first, *k});
  }
  std::stable_sort(cols.begin(), cols.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
  columns_to_places(cols, b, text);
  s += "<span class=t>";
  size_t pos = 0;
  for (size_t c = 0; c < cols.size();) {
    size_t at = cols[c].first, open = 0, chars = 1;
    append_text(s, b, text.substr(pos, at - pos));
    for (; c < cols.size() && cols[c].first == at; c++, open++) {
      chars = std::max(chars, marked_span(b.queries[cols[c].second]).second);
      s += "<span class=\"" + mark_classes("c", b.queries[cols[c].second]) + "\" data-i=" +
           std::to_string(cols[c].second) + ">";
    }
    size_t len = span_bytes(b, text, at, chars);
    if (c < cols.size()) len = std::min(len, cols[c].first - at);
    if (len > 0) append_text(s, b, text.substr(at, len));
    else s += ' ';
    for (; open > 0; open--) s += "</span>";
    pos = at + len;
  }
  append_text(s, b, text.substr(pos));
  s += "</span>";
}

// A queried word whose later uses the report leaves out: its mark judges
// the word, and the page finds it by rule and word where its first use moved.
bool remembered_word(const ViewQuery &q) { return q.remembered && !q.named.empty(); }

// A query of a character by its code, which the page shows beside it.
bool names_character(const ViewQuery &q) { return q.msg == MSG_NON_ASCII && !q.named.empty(); }

void put_badges(std::string &s, const Book &b, const size_t *first, const size_t *last) {
  for (const size_t *k = first; k != last; k++) {
    const ViewQuery &q = b.queries[*k];
    s += "<span class=\"" + mark_classes("q", q) + "\" data-i=" + std::to_string(*k) + ">";
    append_text(s, b, q.text);
    if (names_character(q)) {
      s += " (";
      append_text(s, b, q.named);
      s += ')';
    }
    s += "</span>";
  }
}

void put_number(std::string &s, size_t n) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  s.append(digits, static_cast<size_t>(end - digits));
}

void put_line(std::string &s, const Book &b, size_t n, const size_t *first, const size_t *last) {
  s += "<div id=L";
  put_number(s, n);
  if (b.skipped(static_cast<int64_t>(n))) s += " class=h";
  s += '>';
  if (first == last) {
    append_text(s, b, b.line(n));
  } else {
    put_marked_text(s, b, b.line(n), first, last);
    put_badges(s, b, first, last);
  }
  s += "</div>\n";
}

// The page is written in pieces, so that it is never held whole.
void flush_when_full(Output &out, std::string &s) {
  if (s.size() < kFlushAt) return;
  out.write(s.data(), s.size());
  s.clear();
}

void put_text(Output &out, std::string &s, const Book &b, const std::vector<size_t> &order) {
  s += "<main id=\"text\">\n";
  size_t lines = b.line_count();
  const size_t *q = order.data(), *end = order.data() + order.size();
  for (size_t n = 1; n <= lines; n++) {
    if ((n - 1) % kBlockLines == 0) s += n - 1 + kBlockLines <= lines ? "<div class=\"k\">\n" : "<div class=\"b\">\n";
    const size_t *first = q;
    while (q != end && shown_line(b, b.queries[*q]) == n) q++;
    put_line(s, b, n, first, q);
    if (n % kBlockLines == 0 || n == lines) s += "</div>\n";
    flush_when_full(out, s);
  }
  s += "</main>\n</div>\n";
}

void put_data(Output &out, std::string &s, const Book &b) {
  s += "<script type=\"application/json\" id=\"scrutext-queries\">[";
  std::string kinds[kCounterCount];
  for (int k = 0; k < kCounterCount; k++) {
    std::string label = kind_label(k);
    append_json_string(kinds[k], label.data(), label.size());
  }
  for (size_t k = 0; k < b.queries.size(); k++) {
    const ViewQuery &q = b.queries[k];
    s += k == 0 ? "\n" : ",\n";
    s += "{\"line\":" + std::to_string(q.line) + ",\"column\":";
    s += q.column < 0 ? "null" : std::to_string(q.column);
    s += ",\"kind\":" + kinds[q.counter] + ",\"message\":";
    if (b.utf8) append_json_string_utf8(s, q.text.data(), q.text.size());
    else append_json_string(s, q.text.data(), q.text.size());
    if (names_character(q)) {
      s += ",\"char\":";
      if (b.utf8) append_json_string_utf8(s, q.named.data(), q.named.size());
      else append_json_string(s, q.named.data(), q.named.size());
    }
    if (remembered_word(q)) {
      s += ",\"word\":";
      if (b.utf8) append_json_string_utf8(s, q.named.data(), q.named.size());
      else append_json_string(s, q.named.data(), q.named.size());
    }
    s += ",\"msg\":" + std::to_string(q.msg) + ",\"rule\":\"";
    s += kMessages[q.msg].rule;
    s += "\",\"fingerprint\":";
    append_json_fingerprint(s, q.fingerprint);
    // A mark that found it other than by its fingerprint keeps its own.
    if (q.mark != nullptr && q.mark->fingerprint != review::as_text(q.fingerprint)) {
      s += ",\"by\":";
      append_json_text(s, q.mark->fingerprint);
    }
    if (b.compared) {
      s += ",\"baseline\":";
      append_json_baseline(s, q.baseline);
    }
    s += '}';
    flush_when_full(out, s);
  }
  s += "\n]</script>\n";
}

// The book's file name without its folders.
std::string base_name(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

// The title that the book's header gives, or nothing.
std::string title_of(const Book &b) {
  for (const HeaderField &f : b.fields) {
    if (std::string_view(f.name) != "Title") continue;
    std::string_view t = f.text;
    t.remove_prefix(std::min(t.find(':') + 1, t.size()));
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return std::string(t);
  }
  return {};
}

// What the script needs to keep and export the marks: the book's identity,
// its file's name and the title its header gives, which keys its marks in
// the browser's storage whatever edits the book has since had, its digest,
// under which pages made before kept them, the name of
// the review file to download, whether there is a baseline, and every mark
// of the review file the page was made with, those that judge no query too
// (an export keeps them).
void put_review_data(std::string &s, const Book &b) {
  s += "<script type=\"application/json\" id=\"scrutext-review\">{\"book\":";
  append_json_text(s, b.filename);
  s += ",\"identity\":";
  std::string identity = base_name(b.filename) + "\n" + title_of(b);
  if (b.utf8) append_json_string_utf8(s, identity.data(), identity.size());
  else append_json_string(s, identity.data(), identity.size());
  s += ",\"sha256\":\"" + b.sha256 + "\",\"download\":";
  append_json_text(s, review::review_path(base_name(b.filename)));
  s += ",\"version\":" + std::to_string(review::kReviewVersion);
  s += b.compared ? ",\"baseline\":true" : ",\"baseline\":false";
  s += ",\"marks\":[";
  if (b.review != nullptr) {
    for (size_t k = 0; k < b.review->marks.size(); k++) {
      s += k == 0 ? "\n" : ",\n";
      append_json_mark(s, b.review->marks[k]);
    }
  }
  s += "]}</script>\n";
}

}  // namespace

std::string csp_hash(std::string_view text) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, text.size(), reinterpret_cast<const uint8_t *>(text.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  char base64[BASE64_ENCODE_RAW_LENGTH(SHA256_DIGEST_SIZE)];
  base64_encode_raw(base64, sizeof digest, digest);
  return "'sha256-" + std::string(base64, sizeof base64) + "'";
}

std::string content_policy(std::string_view style, std::string_view script) {
  return "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; base-uri 'none'; "
         "form-action 'none'; style-src " +
         csp_hash(style) + "; script-src " + csp_hash(script) + "\">\n";
}

void write_page(Output &out, const Book &book) {
  std::vector<size_t> order = page_order(book);
  std::string s;
  s.reserve(2 * kFlushAt);
  put_head(s, book, page_style(book));
  put_counts(s, tally(book.queries), judged_of(book.queries));
  put_review_controls(s, book);
  put_bar(s);
  // The data and the script come before the text, so that they work while it loads.
  put_data(out, s, book);
  put_review_data(s, book);
  s += "<script>";
  s += kPageScript;
  s += "</script>\n";
  put_heading(s, book);
  put_text(out, s, book, order);
  s += "</body>\n</html>\n";
  out.write(s.data(), s.size());
}

}  // namespace scrutext::view

#include "core/report.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace scrutext {

namespace {

// The echo of a query in a UTF-8 file: the file's own bytes of the line
// the checks read as its rendering.
const char *own_bytes(const Run &r, const char *echo) {
  if (echo == r.aline) return r.u->raw();
  if (echo == r.prevline) return r.prevraw;
  return echo;
}

// A column of the rendering (place k + 1) as the column of its character
// in the line.
int64_t char_column(const Run &r, int64_t column) {
  if (column < 1) return column;
  return r.u->chars_before(static_cast<int>(column - 1)) + 1;
}

}  // namespace

size_t raw_span(const Run &r, int64_t from, int64_t len, char *dst, size_t cap) {
  const Utf8Line &u = *r.u;
  const int at = static_cast<int>(from);
  int first = at < u.rendered() ? u.char_at(at) : u.chars_before(at);
  int last = u.chars_before(static_cast<int>(from + len));
  if (first > u.chars()) first = u.chars();
  if (last > u.chars()) last = u.chars();
  if (last < first) last = first;
  size_t n = static_cast<size_t>(u.raw_at(last) - u.raw_at(first));
  if (n > cap - 1) n = cap - 1;
  memcpy(dst, u.raw() + u.raw_at(first), n);
  dst[n] = '\0';
  return n;
}

size_t own_form(const Run &r, int64_t from, const char *text, char *dst, size_t cap) {
  const Utf8Line &u = *r.u;
  const int at = static_cast<int>(from), len = static_cast<int>(strlen(text));
  size_t n = 0;
  for (int k = 0; k < len;) {
    const int c = u.char_at(at + k);
    const int b = u.raw_at(c), blen = u.raw_at(c + 1) - b;
    const bool ascii = blen == 1 && static_cast<unsigned char>(u.raw()[b]) < 0x80;
    const char *piece = ascii ? text + k : u.raw() + b;
    const size_t size = ascii ? 1 : static_cast<size_t>(blen);
    if (n + size > cap - 1) break;  // never a part of a character
    memcpy(dst + n, piece, size);
    n += size;
    const int next = u.place_of(c + 1) - at;
    k = next > k ? next : k + 1;
  }
  dst[n] = '\0';
  return n;
}

namespace {

// Where what a query names stands, in places of aline: its word, the
// place it gives, or the mark at its column.
void named_places(const Message &m, const Query &q, int64_t &at, int64_t &extent) {
  at = q.at;
  extent = q.extent;
  if (at >= 0) return;
  if (q.word != nullptr && q.word_at >= 0) {
    at = q.word_at;
    extent = static_cast<int64_t>(strlen(q.word));
  } else if (m.form != Form::plain && q.column >= 1) {
    at = q.column - 1;
    extent = 1;
  }
}

// Places [at, at + extent) of aline as characters: the column of the
// first, and how many.
void places_as_chars(const Run &r, int64_t &at, int64_t &extent) {
  if (!r.utf8) {
    at += 1;
    return;
  }
  // The last is the character whose rendering holds the span's last place,
  // which may be one of several places of one character (an em-dash's two).
  const int first = r.u->chars_before(static_cast<int>(at));
  const int last = r.u->chars_before(static_cast<int>(at + extent)) - 1;
  at = first + 1;
  extent = last - first + 1;
}

// The byte offset in the source of character c of the current line (from
// 0), or of its text's end past its last character. The carriage returns
// the reader took out before c count, and those at c itself too unless
// what is asked for is such a carriage return.
int64_t source_offset(const Run &r, int64_t c, bool cr_itself = false) {
  int64_t raw = c, place = c;
  const int k = r.utf8 && c > r.u->chars() ? r.u->chars() : static_cast<int>(c);
  if (r.utf8) raw = r.u->raw_at(k);
  int64_t at = r.line_begin + raw;
  if (holds_cr(r.ends)) {
    if (r.utf8) place = r.u->place_of(k);
    at += crs_up_to(r.ends, cr_itself ? place - 1 : place);
  }
  return at < r.line_end ? at : r.line_end;
}

}  // namespace

int64_t crs_up_to(const LineEnds &ends, int64_t last) {
  int64_t n = 0;
  for (int e = 0; e < ends.n; e++)
    if (ends.events[e].kind != LineEnds::NO_CR && ends.events[e].len <= last) n += ends.events[e].count;
  return n;
}

namespace {

// Where the query's line and what it names stand in the source, in bytes.
struct Span {
  int64_t line_begin = -1, line_end = -1, begin = -1, end = -1;
};

// at and extent: what the query names, in characters of its line from 1.
Span source_span(const Run &r, const Query &q, int64_t at, int64_t extent) {
  Span s;
  if (q.line == r.linecnt) {
    s.line_begin = r.line_begin;
    s.line_end = r.line_end;
    if (q.msg == MSG_CR_WITHOUT_LF) {
      // What it names is a carriage return taken out of the line: its own byte.
      s.begin = source_offset(r, at - 1, true);
      s.end = s.begin + 1;
    } else if (at >= 1) {
      s.begin = source_offset(r, at - 1);
      s.end = source_offset(r, at - 1 + extent);
    }
  } else if (q.line == r.linecnt - 1) {
    s.line_begin = r.prev_begin;
    s.line_end = r.prev_end;
  }
  return s;
}

}  // namespace

void report(Run &r, const Query &query) {
  const Message &m = kMessages[query.msg];
  r.counters[m.counter]++;
  if (!r.listener->wants_queries()) return;  // only counted: no text to make
  Query q = query;
  int64_t at = -1, extent = 0;
  named_places(m, q, at, extent);
  char word[kRawBuf];
  char named[kRawBuf];
  std::string_view own_named;
  if (r.utf8) {
    q.echo = own_bytes(r, q.echo);
    if (m.form != Form::plain) q.column = char_column(r, q.column);
    if (q.word != nullptr && q.word_at >= 0) {
      // What the query names is its word.
      own_named = {word, raw_span(r, q.word_at, static_cast<int64_t>(strlen(q.word)), word, sizeof word)};
      q.word = word;
    } else if (at >= 0 && q.named == nullptr) {
      own_named = {named, raw_span(r, at, extent, named, sizeof named)};
    }
  } else if (at >= 0 && q.named == nullptr && query.echo == r.aline) {
    const int64_t len = r.alen;
    const int64_t from = at < len ? at : len;
    own_named = {r.aline + from, static_cast<size_t>(from + extent < len ? extent : len - from)};
  }
  if (q.named != nullptr) own_named = q.named;
  if (at >= 0) places_as_chars(r, at, extent);
  const Span span = source_span(r, q, at, extent);

  const int64_t column = m.form == Form::plain ? -1 : q.column;
  r.listener->query({q.msg, m.rule, m.counter, q.line, column, at, at >= 0 ? extent : 0, own_named, q.echo,
                     q.word != nullptr ? std::string_view(q.word) : std::string_view(), q.num, q.remembered,
                     span.line_begin, span.line_end, span.begin, span.end});
}

void report_note(Run &r, int note, int64_t count, const char *arg) {
  const NoteText &n = kNotes[note];
  const bool names = strstr(n.text, "%s") != nullptr, counts = !names && strchr(n.text, '%') != nullptr;
  r.listener->note({note, n.rule, n.level, counts ? count : -1,
                    names && arg != nullptr ? std::string_view(arg) : std::string_view()});
}

void report_duplicate(Run &r, const char *word, int64_t count) { r.listener->duplicate({word, count}); }

void report_line(Run &r, int msg) { report(r, {.msg = msg, .echo = r.aline, .line = r.linecnt}); }

void report_mark(Run &r, int msg, int64_t at, int64_t extent) {
  report(r, {.msg = msg, .echo = r.aline, .line = r.linecnt, .at = at, .extent = extent});
}

}  // namespace scrutext

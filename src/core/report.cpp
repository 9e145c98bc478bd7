#include "core/report.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace scrutext {

namespace {

// Writes the message text with its one argument put in place of %d or %s.
size_t expand(char *dst, size_t cap, const Message &m, const Query &q) {
  size_t n = 0;
  auto put = [&](const char *s, size_t len) {
    if (len > cap - 1 - n) len = cap - 1 - n;
    memcpy(dst + n, s, len);
    n += len;
  };
  const char *t = m.text;
  const char *pct = strchr(t, '%');
  if (pct == nullptr) {
    put(t, strlen(t));
  } else {
    put(t, static_cast<size_t>(pct - t));
    if (pct[1] == 's') {
      put(q.word, strlen(q.word));
    } else {
      char num[24];
      char *p = num + sizeof num;
      int64_t v = q.num;
      uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
      do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
      } while (u != 0);
      if (v < 0) *--p = '-';
      put(p, static_cast<size_t>(num + sizeof num - p));
    }
    put(pct + 2, strlen(pct + 2));
  }
  if (q.tail != nullptr) put(q.tail, strlen(q.tail));
  dst[n] = '\0';
  return n;
}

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
  const int first = r.u->chars_before(static_cast<int>(at));
  const int last = r.u->chars_before(static_cast<int>(at + extent - 1));
  at = first + 1;
  extent = last - first + 1;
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

  char text[kRawBuf + 128];
  const size_t len = expand(text, sizeof text, m, q);
  const int64_t column = m.form == Form::plain ? -1 : q.column;
  r.listener->query({q.msg, m.rule, m.counter, q.line, column, at, at >= 0 ? extent : 0, own_named, q.echo,
                     std::string_view(text, len)});
}

void report_note(Run &r, int note, int64_t count, const char *arg) {
  const NoteText &n = kNotes[note];
  const bool names = strstr(n.text, "%s") != nullptr, counts = !names && strchr(n.text, '%') != nullptr;
  char text[512];
  std::string big;  // only a very long file name needs it
  auto format = [&](char *dst, size_t cap) {
    if (names) return snprintf(dst, cap, n.text, arg != nullptr ? arg : "");
    if (counts) return snprintf(dst, cap, n.text, count);
    return snprintf(dst, cap, "%s", n.text);
  };
  const int len = format(text, sizeof text);
  std::string_view said(text, len > 0 ? static_cast<size_t>(len) : 0);
  if (len >= static_cast<int>(sizeof text)) {
    big.resize(static_cast<size_t>(len) + 1);
    format(big.data(), big.size());
    said = std::string_view(big.data(), static_cast<size_t>(len));
  }
  r.listener->note({note, n.rule, n.level, counts ? count : -1, said});
}

void report_duplicate(Run &r, const char *word, int64_t count) {
  char text[4 * kQwordLen + 128];
  const int len = snprintf(text, sizeof text, kNotes[NOTE_DUPLICATE_WORD].text, word, count, count == 1 ? "" : "s");
  const size_t size = len < 0 ? 0 : static_cast<size_t>(len) < sizeof text ? static_cast<size_t>(len) : sizeof text - 1;
  r.listener->duplicate({word, count, std::string_view(text, size)});
}

void report_line(Run &r, int msg) { report(r, {msg, r.aline, r.linecnt}); }

void report_mark(Run &r, int msg, int64_t at, int64_t extent) {
  report(r, {msg, r.aline, r.linecnt, -1, 0, nullptr, nullptr, -1, at, extent});
}

}  // namespace scrutext

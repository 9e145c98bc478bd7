#include "core/report.h"

#include <cstring>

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
  if (echo == r.st.parastart) return r.st.parastart_raw;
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

void report(Run &r, const Query &query) {
  const Message &m = kMessages[query.msg];
  if (r.flag(SW_O) && r.listener == nullptr) {  // only counted: no text to make
    r.counters[m.counter]++;
    return;
  }
  Query q = query;
  char word[kRawBuf];
  if (r.utf8) {
    q.echo = own_bytes(r, q.echo);
    if (m.form != Form::plain) q.column = char_column(r, q.column);
    if (q.word != nullptr && q.word_at >= 0) {
      raw_span(r, q.word_at, static_cast<int64_t>(strlen(q.word)), word, sizeof word);
      q.word = word;
    }
  }
  char text[kRawBuf + 128];
  size_t len = expand(text, sizeof text, m, q);

  if (r.listener != nullptr)
    r.listener->query({q.msg, m.counter, q.line, m.form == Form::plain ? -1 : q.column, q.echo, text});

  if (r.flag(SW_O)) {
    r.counters[m.counter]++;
    return;
  }
  Output &out = *r.out;
  if (r.flag(SW_E)) {
    out.putc('\n');
    out.puts(q.echo);
    out.putc('\n');
  }
  out.write("    Line ", 9);
  out.putnum(q.line);
  if (m.form == Form::column) {
    out.write(" column ", 8);
    out.putnum(q.column);
  } else if (m.form == Form::position) {
    out.write(" position ", 10);
    out.putnum(q.column);
  }
  out.write(" - ", 3);
  out.write(text, len);
  out.putc('\n');
}

void report_line(Run &r, int msg) { report(r, {msg, r.aline, r.linecnt}); }

}  // namespace scrutext

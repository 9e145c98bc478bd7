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

}  // namespace

void report(Run &r, const Query &q) {
  const Message &m = kMessages[q.msg];
  if (r.flag(SW_O) && r.listener == nullptr) {  // only counted: no text to make
    r.counters[m.counter]++;
    return;
  }
  char text[kLineBuf + 128];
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

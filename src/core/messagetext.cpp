/*
 * Turns an event's id and values into the words of its message, found in the tables of
 * core/messages.h. A query's message is spliced by hand into a buffer and cut to fit; notes,
 * duplicates and line counts go through printf formatting into a string as long as they need.
 */
#include "core/messagetext.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/digits.h"
#include "core/messages.h"

namespace scrutext {

namespace {

// Appends s, as much as dst has room for (one byte kept for the terminator).
void put(char *dst, size_t cap, size_t &n, const char *s, size_t len) {
  // Needs cap of at least 1 and n below cap, or the subtraction wraps. With cap 10 and n 7, at
  // most 2 more bytes go in.
  if (len > cap - 1 - n) len = cap - 1 - n;
  memcpy(dst + n, s, len);
  n += len;
}

// The digits of v.
size_t put_number(char *dst, size_t cap, size_t &n, int64_t v) {
  char num[kDigitsRoom];
  const char *p = digits_before(num + sizeof num, v);
  const size_t len = static_cast<size_t>(num + sizeof num - p);
  put(dst, cap, n, p, len);
  return len;
}

// A printf-style text with its arguments, whatever its length.
__attribute__((format(printf, 1, 2))) std::string formatted(const char *format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  const int len = vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (len < 0) return {};
  if (static_cast<size_t>(len) < sizeof small) return std::string(small, static_cast<size_t>(len));
  std::string big(static_cast<size_t>(len) + 1, '\0');
  // The first vsnprintf used up args, so they are started again for the second.
  va_start(args, format);
  vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  big.resize(static_cast<size_t>(len));
  return big;
}

}  // namespace

size_t query_message(const QueryEvent &e, char *dst, size_t cap) {
  size_t n = 0;
  const char *t = kMessages[e.msg].text;
  const char *pct = strchr(t, '%');
  if (pct == nullptr) {
    put(dst, cap, n, t, strlen(t));
  } else {
    put(dst, cap, n, t, static_cast<size_t>(pct - t));
    // The placeholder must be exactly two characters, with no width or length, since pct + 2
    // resumes right after it.
    if (pct[1] == 's')
      put(dst, cap, n, e.word.data(), e.word.size());
    else
      put_number(dst, cap, n, e.value);
    put(dst, cap, n, pct + 2, strlen(pct + 2));
  }
  if (e.remembered) put(dst, cap, n, kNotReportingDuplicates, strlen(kNotReportingDuplicates));
  dst[n] = '\0';
  return n;
}

std::string query_message(const QueryEvent &e) {
  char small[256];
  // 128 bytes are kept for the fixed text, a number and the terminator: a word of 128 bytes still
  // uses small, one of 129 does not.
  if (e.word.size() + 128 <= sizeof small) return std::string(small, query_message(e, small, sizeof small));
  std::string s(e.word.size() + 128, '\0');
  s.resize(query_message(e, s.data(), s.size()));
  s.shrink_to_fit();  // a book may hold many
  return s;
}

std::string note_message(const NoteEvent &e) {
  const char *t = kNotes[e.note].text;
  // arg is a view that need not end in a NUL, so a terminated copy is made for %s.
  if (strstr(t, "%s") != nullptr) return formatted(t, std::string(e.arg).c_str());
  if (strchr(t, '%') != nullptr) return formatted(t, e.count);
  return t;
}

std::string duplicate_message(const DuplicateEvent &e) {
  return formatted(kNotes[NOTE_DUPLICATE_WORD].text, std::string(e.word).c_str(), e.count, e.count == 1 ? "" : "s");
}

std::string checked_message(const SummaryEvent &e) {
  // With 90 lines checked of 100 read, the last number is 10.
  return formatted(kCheckedLines, e.lines_checked, e.lines_read, e.lines_read - e.lines_checked);
}

}  // namespace scrutext

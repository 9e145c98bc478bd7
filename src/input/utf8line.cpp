/*
 * Reads UTF-8 lines into two parallel forms, the file's bytes in a Utf8Line and their 8-bit
 * rendering in the caller's buffer, and converts positions between them. The readers clear the
 * Utf8Line, append ASCII runs and single characters in file order, then call finish. Each
 * character that is not ASCII leaves a Special with its index and both offsets; the lookups find
 * the nearest one by binary search and count on from it, one place per character.
 */
#include "input/utf8line.h"

#include <cstring>

#include "input/asciirun.h"

namespace scrutext {

// Relies on add_char appending in reading order, so that chr rises through special_. The search
// ends on the first special after c, and the one before it is the answer; with no special at or
// before c, lo is 0 and the result -1.
int Utf8Line::special_by_char(int c) const {
  int lo = 0, hi = nspecial_;  // the first special after c is in [lo, hi]
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (special_[mid].chr <= c)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo - 1;
}

int Utf8Line::special_by_place(int k) const {
  int lo = 0, hi = nspecial_;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (special_[mid].place <= k)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo - 1;
}

// For a, em dash, b, rendered as a--b, the only special has chr 1, place 1 and rlen 2, so past is
// 3. Places 1 and 2 both give character 1, and place 3 gives 1 + 1 + 0 = 2.
int Utf8Line::char_at(int k) const {
  const int i = special_by_place(k);
  if (i < 0) return k;
  const Special &s = special_[i];
  const int past = s.place + s.rlen;
  return k < past ? s.chr : s.chr + 1 + (k - past);
}

// In the same line the dash has raw 1 and blen 3, so b, character 2, begins at 1 + 3 + 0 = 4.
int Utf8Line::raw_at(int c) const {
  const int i = special_by_char(c);
  if (i < 0) return c;
  const Special &s = special_[i];
  return s.chr == c ? s.raw : s.raw + s.blen + (c - s.chr - 1);
}

int Utf8Line::place_of(int c) const {
  const int i = special_by_char(c);
  if (i < 0) return c;
  const Special &s = special_[i];
  return s.chr == c ? s.place : s.place + s.rlen + (c - s.chr - 1);
}

uint32_t Utf8Line::code_point(int c) const {
  const int i = special_by_char(c);
  if (i >= 0 && special_[i].chr == c) return special_[i].cp;
  return static_cast<unsigned char>(raw_[raw_at(c)]);
}

void Utf8Line::add_ascii(const unsigned char *p, int n, char *aline) {
  memcpy(raw_ + rawlen_, p, static_cast<size_t>(n));
  memcpy(aline + rendered_, p, static_cast<size_t>(n));
  rawlen_ += n;
  chars_ += n;
  rendered_ += n;
}

// Checks no bounds: the readers' limit on the rendering does that. Each character renders to at
// least one byte and takes at most four in the file, so kMaxChars rendered bytes fit both special_
// and raw_. Four bytes must be readable at bytes, however short the character is.
void Utf8Line::add_char(const U8Char &c, const unsigned char *bytes, const Rendering &rd, char *aline) {
  if (c.cp < 0x80 && c.valid) {
    add_ascii(bytes, 1, aline);
    return;
  }
  special_[nspecial_++] = {chars_, rendered_, rawlen_, c.cp, rd.len, c.len};
  // Whole words of the longest rendering and sequence, whatever their
  // lengths: both sides have room past their ends, and the bytes past the
  // character's own are overwritten by what comes next.
  static_assert(sizeof rd.b == 3 && kWritePast >= 4);
  memcpy(aline + rendered_, rd.b, sizeof rd.b);
  memcpy(raw_ + rawlen_, bytes, 4);
  rawlen_ += c.len;
  chars_++;
  rendered_ += rd.len;
}

int Utf8Line::take_ascii_run(const unsigned char *p, int lim, char *aline) {
  const int n = static_cast<int>(copy_ascii_run(raw_ + rawlen_, aline + rendered_, p, static_cast<size_t>(lim)));
  rawlen_ += n;
  chars_ += n;
  rendered_ += n;
  return n;
}

namespace {

// The character at the read position of f, which holds avail bytes there.
U8Char next_char(InFile &f, size_t &avail) {
  // Four bytes hold the longest sequence. Without the fetch, a character split by the end of the
  // buffer would be decoded as cut short and so as invalid.
  if (f.peek()[0] >= 0x80 && avail < 4) avail = f.fetch(4);
  return decode_utf8(f.peek(), avail);
}

}  // namespace

char *flgets_utf8(char *aline, int maxlen, InFile &f, Utf8Line &u, LineEnds &ends, int *stored, int *text) {
  u.clear();
  ends.clear();
  int nul = -1;
  bool isCR = false, any = false;
  for (;;) {
    size_t avail = f.available();
    if (avail == 0) {
      if (!any) return nullptr;
      break;
    }
    if (!isCR) {
      const size_t room = static_cast<size_t>(maxlen - u.rendered());
      const int k = u.take_ascii_run(f.peek(), static_cast<int>(avail < room ? avail : room), aline);
      if (k > 0) {
        f.skip(static_cast<size_t>(k));
        any = true;
        if (u.rendered() >= maxlen) break;
        avail -= static_cast<size_t>(k);
        // Nothing is left to peek at, so the top of the loop asks for more or finds the end of the
        // file.
        if (avail == 0) continue;
      }
      const unsigned char *p = f.peek();
      if (avail >= 2 && p[0] == '\r' && p[1] == '\n') {  // as most lines end
        f.skip(2);
        any = true;
        break;
      }
    }
    const unsigned char b = f.peek()[0];
    if (b == '\n') {
      f.skip(1);
      any = true;
      if (!isCR) ends.add(LineEnds::NO_CR, u.rendered());
      break;
    }
    if (b == '\r') {
      f.skip(1);
      any = true;
      if (isCR) ends.add(LineEnds::TWO_CRS, u.rendered());
      isCR = true;
      continue;
    }
    const U8Char c = next_char(f, avail);
    const Rendering rd = render(c);
    // Recorded before the test for room: the CR is already skipped, so if this character is left
    // for the next line, the event would be lost.
    if (isCR) ends.add(LineEnds::CR_WITHOUT_LF, u.rendered());
    isCR = false;
    // With maxlen 10 and 9 bytes rendered, an em dash would make 11; the line ends at 9 and the
    // dash stays unread in the file.
    if (u.rendered() + rd.len > maxlen) break;  // it begins the next line
    if (c.cp == 0 && nul < 0) nul = u.rendered();
    u.add_char(c, f.peek(), rd, aline);
    f.skip(c.len);
    any = true;
    if (u.rendered() >= maxlen) break;
  }
  u.finish();
  aline[u.rendered()] = '\0';
  *stored = u.rendered();
  if (text != nullptr) *text = nul >= 0 ? nul : u.rendered();
  return aline;
}

int fgetline_utf8(char *buf, int limit, InFile &f, Utf8Line &u) {
  u.clear();
  const int max = limit - 1;
  for (;;) {
    size_t avail = f.available();
    if (avail == 0 || u.rendered() >= max) break;
    const size_t room = static_cast<size_t>(max - u.rendered());
    const int k = u.take_ascii_run(f.peek(), static_cast<int>(avail < room ? avail : room), buf);
    if (k > 0) {
      f.skip(static_cast<size_t>(k));
      continue;
    }
    const U8Char c = next_char(f, avail);
    const Rendering rd = render(c);
    // limit must be at least 4: an ellipsis renders to three bytes, and if it did not fit an empty
    // buffer the result would be 0, as at end of file.
    if (u.rendered() + rd.len > max) break;
    u.add_char(c, f.peek(), rd, buf);
    f.skip(c.len);
    if (c.cp == '\n') break;
  }
  u.finish();
  buf[u.rendered()] = '\0';
  return u.rendered();
}

// Has to run before the first line is read, or the mark becomes that line's first character,
// U+FEFF. Where there is no mark, nothing is skipped.
bool skip_byte_order_mark(InFile &f) {
  if (f.available() < 3 && f.fetch(3) < 3) return false;
  const unsigned char *p = f.peek();
  if (p[0] != 0xEF || p[1] != 0xBB || p[2] != 0xBF) return false;
  f.skip(3);
  return true;
}

}  // namespace scrutext

#include "input/utf8line.h"

#include <cstring>

#include "input/asciirun.h"

namespace scrutext {

void Utf8Line::add_ascii(const unsigned char *p, int n, char *aline) {
  memcpy(raw_ + rawlen_, p, static_cast<size_t>(n));
  memcpy(aline + rendered_, p, static_cast<size_t>(n));
  if (plain_ == chars_) {
    plain_ += n;
  } else {
    for (int k = 0; k < n; k++) {
      ci_[rendered_ + k] = static_cast<uint16_t>(chars_ + k);
      charoff_[chars_ + k] = rawlen_ + k;
      rp_[chars_ + k] = static_cast<uint16_t>(rendered_ + k);
      cp_[chars_ + k] = p[k];
    }
  }
  rawlen_ += n;
  chars_ += n;
  rendered_ += n;
}

void Utf8Line::add_char(const U8Char &c, const unsigned char *bytes, const Rendering &rd, char *aline) {
  if (plain_ == chars_ && c.cp < 0x80 && c.valid) {
    add_ascii(bytes, 1, aline);
    return;
  }
  for (int k = 0; k < rd.len; k++) {
    aline[rendered_ + k] = static_cast<char>(rd.b[k]);
    ci_[rendered_ + k] = static_cast<uint16_t>(chars_);
  }
  memcpy(raw_ + rawlen_, bytes, c.len);
  charoff_[chars_] = rawlen_;
  rp_[chars_] = static_cast<uint16_t>(rendered_);
  cp_[chars_] = c.cp;
  rawlen_ += c.len;
  chars_++;
  rendered_ += rd.len;
}

void Utf8Line::finish() {
  charoff_[chars_] = rawlen_;
  rp_[chars_] = static_cast<uint16_t>(rendered_);
  raw_[rawlen_] = '\0';
}

namespace {

// The character at the read position of f, which holds avail bytes there.
U8Char next_char(InFile &f, size_t &avail) {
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
      const size_t k = ascii_run(f.peek(), avail < room ? avail : room);
      if (k > 0) {
        u.add_ascii(f.peek(), static_cast<int>(k), aline);
        f.skip(k);
        any = true;
        if (u.rendered() >= maxlen) break;
        avail -= k;
        if (avail == 0) continue;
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
    if (isCR) ends.add(LineEnds::CR_WITHOUT_LF, u.rendered());
    isCR = false;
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
    const size_t k = ascii_run(f.peek(), avail < room ? avail : room);
    if (k > 0) {
      u.add_ascii(f.peek(), static_cast<int>(k), buf);
      f.skip(k);
      continue;
    }
    const U8Char c = next_char(f, avail);
    const Rendering rd = render(c);
    if (u.rendered() + rd.len > max) break;
    u.add_char(c, f.peek(), rd, buf);
    f.skip(c.len);
    if (c.cp == '\n') break;
  }
  u.finish();
  buf[u.rendered()] = '\0';
  return u.rendered();
}

bool skip_byte_order_mark(InFile &f) {
  if (f.available() < 3 && f.fetch(3) < 3) return false;
  const unsigned char *p = f.peek();
  if (p[0] != 0xEF || p[1] != 0xBB || p[2] != 0xBF) return false;
  f.skip(3);
  return true;
}

}  // namespace scrutext

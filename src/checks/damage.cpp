#include "checks/damage.h"

#include <cstring>

#include "core/report.h"
#include "input/cp1252.h"
#include "input/utf8decode.h"

namespace scrutext {

namespace {

// The characters that such damage typically hides: the accented letters
// of Latin-1 and Latin Extended-A, the no-break space, the typographic
// dashes and quotes, the euro and the trade mark.
bool damage_hides(uint32_t cp) {
  return (cp >= 0xA0 && cp <= 0x17F) || (cp >= 0x2010 && cp <= 0x2044) || cp == 0x20AC || cp == 0x2122;
}

// How many characters from special i on, taken as their Windows-1252
// bytes, form one UTF-8 sequence of a character that damage hides; 0 when
// they do not. Every byte of such a sequence is above 127, so its
// characters are specials, one after another.
int damaged_run(const Utf8Line &u, int i, int end) {
  const Utf8Line::Special &s = u.special(i);
  if (s.cp < 0xC2 || s.cp > 0xFF) return 0;  // only these stand for a lead byte
  const U8Lead l = utf8_lead(static_cast<unsigned char>(s.cp));
  if (l.len < 2 || s.chr + l.len > end || i + l.len > u.specials()) return 0;
  unsigned char bytes[4] = {static_cast<unsigned char>(s.cp)};
  for (int k = 1; k < l.len; k++) {
    const Utf8Line::Special &t = u.special(i + k);
    const int b = cp1252_byte(t.cp);
    if (t.chr != s.chr + k || b < 0x80 || b > 0xBF) return 0;
    bytes[k] = static_cast<unsigned char>(b);
  }
  const U8Char d = decode_utf8(bytes, l.len);
  return d.valid && damage_hides(d.cp) ? l.len : 0;
}

}  // namespace

void damage_from(Run &r, int i) {
  const Utf8Line &u = *r.u;
  for (; i < u.specials() && u.special(i).chr < r.achars; i++) {
    const int n = damaged_run(u, i, r.achars);
    if (n == 0) continue;
    const int from = u.special(i).place, to = u.place_of(u.special(i).chr + n);
    char damaged[kLineBuf];
    memcpy(damaged, r.aline + from, static_cast<size_t>(to - from));
    damaged[to - from] = '\0';
    report(r, {.msg = MSG_ENCODING_DAMAGE, .echo = r.aline, .line = r.linecnt, .column = from + 1, .word = damaged, .word_at = from});
    return;
  }
}

}  // namespace scrutext

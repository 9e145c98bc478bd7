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

// How many characters from c on, taken as their Windows-1252 bytes, form
// one UTF-8 sequence of a character that damage hides; 0 when they do not.
int damaged_run(const Utf8Line &u, int c, int end) {
  const int lead = cp1252_byte(u.code_point(c));
  if (lead < 0xC2) return 0;
  const U8Lead l = utf8_lead(static_cast<unsigned char>(lead));
  if (l.len < 2 || c + l.len > end) return 0;
  unsigned char bytes[4] = {static_cast<unsigned char>(lead)};
  for (int i = 1; i < l.len; i++) {
    const int b = cp1252_byte(u.code_point(c + i));
    if (b < 0x80 || b > 0xBF) return 0;
    bytes[i] = static_cast<unsigned char>(b);
  }
  const U8Char d = decode_utf8(bytes, l.len);
  return d.valid && damage_hides(d.cp) ? l.len : 0;
}

}  // namespace

void damage_check(Run &r) {
  const Utf8Line &u = r.u;
  if (!r.utf8 || u.first_special() >= r.achars) return;  // an ASCII line cannot hold it
  for (int c = u.first_special(); c < r.achars; c++) {
    const int n = damaged_run(u, c, r.achars);
    if (n == 0) continue;
    const int from = u.place_of(c), to = u.place_of(c + n);
    memcpy(r.wrk, r.aline + from, static_cast<size_t>(to - from));
    r.wrk[to - from] = '\0';
    report(r, {MSG_ENCODING_DAMAGE, r.aline, r.linecnt, from + 1, 0, r.wrk, nullptr, from});
    return;
  }
}

}  // namespace scrutext

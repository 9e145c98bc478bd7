// Encoding damage in a UTF-8 text: text that was UTF-8, read as
// Windows-1252 and written out as UTF-8 again ("â€™" for ’, "Ã©" for é).
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// Queries the first damaged place of the line from special i on, the
// first that could begin damage.
void damage_from(Run &r, int i);

// Queries the first damaged place of the line; UTF-8 files only. Damage
// begins with a character that stands for a lead byte (U+00C2 to U+00FF):
// most lines have none, and are passed over here.
inline void damage_check(Run &r) {
  const Utf8Line &u = *r.u;
  for (int i = 0; i < u.specials(); i++) {
    const uint32_t cp = u.special(i).cp;
    if (cp >= 0xC2 && cp <= 0xFF) {
      damage_from(r, i);
      return;
    }
  }
}

}  // namespace scrutext

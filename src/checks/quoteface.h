// Curly quotes of a UTF-8 text that face the wrong way: an opening quote
// where a closing one belongs, a closing one where an opening one belongs.
#pragma once

#include <cstdint>

#include "core/scrutext.h"

namespace scrutext {

inline constexpr uint32_t kLeftSingle = 0x2018, kLeftDouble = 0x201C, kRightDouble = 0x201D;

// Queries each quote of the line that faces the wrong way, from special i
// on, the first of the three quotes.
void quote_faces_from(Run &r, int i);

// Queries each such quote of the line; UTF-8 files only. The right single
// quote is never queried: it is the apostrophe too ("’tis", "the boys’").
// Most lines hold none of the three quotes, and are passed over here.
inline void quote_face_check(Run &r) {
  const Utf8Line &u = *r.u;
  for (int i = 0; i < u.specials(); i++) {
    const uint32_t cp = u.special(i).cp;
    if (cp == kLeftDouble || cp == kLeftSingle || cp == kRightDouble) {
      quote_faces_from(r, i);
      return;
    }
  }
}

}  // namespace scrutext

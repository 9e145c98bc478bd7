// Curly quotes of a UTF-8 text that face the wrong way: an opening quote
// where a closing one belongs, a closing one where an opening one belongs.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// Queries each such quote of the line; UTF-8 files only. The right single
// quote is never queried: it is the apostrophe too ("’tis", "the boys’").
void quote_face_check(Run &r);

}  // namespace scrutext

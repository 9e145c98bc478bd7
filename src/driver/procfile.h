// Checking one file: the first pass, then the checking pass line by line.
#pragma once

#include "core/check.h"
#include "core/scrutext.h"

namespace scrutext {

// Checks the source and tells r.listener what it finds. Returns EXIT_OK
// after a complete run, EXIT_FAIL when the text cannot be opened or read
// or is refused as not text (a note has said why).
int procfile(Run &r, const Source &source);

}  // namespace scrutext

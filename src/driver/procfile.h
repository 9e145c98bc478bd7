// Checking one file: the first pass, then the checking pass line by line.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// Exit statuses.
enum ExitStatus { EXIT_OK = 0, EXIT_FAIL = 1 };

// Checks the named file and writes its report to r.out. Returns EXIT_OK
// after a complete run, EXIT_FAIL when the file cannot be opened or read
// or is refused as not text (its message has been written).
int procfile(Run &r, const char *filename);

}  // namespace scrutext

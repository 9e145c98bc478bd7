// Reading lines: the plain reader of the first pass, and the checking
// pass's reader, which queries irregular line ends as it reads.
#pragma once

#include <cstdint>

#include "checker/scrutext.h"
#include "input/infile.h"

namespace scrutext {

// Reads at most limit - 1 bytes, stopping after a line feed, into buf and
// terminates them. Returns the number of bytes read; 0 at end of file.
int fgetline(char *buf, int limit, InFile &f);

// Reads the next line into theline without carriage returns or line feed,
// cut after maxlen characters, and reports the line-end queries of line
// lcnt. Returns theline, or nullptr when end of file came before any byte.
// *stored receives the number of characters stored.
char *flgets(char *theline, int maxlen, InFile &thefile, int64_t lcnt, Run &r, int *stored);

}  // namespace scrutext

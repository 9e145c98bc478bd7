// Reading lines: the plain reader of the first pass, and the checking
// pass's reader, which records irregular line ends as it reads.
#pragma once

#include <cstdint>

#include "input/infile.h"
#include "input/lineends.h"
#include "input/plainrun.h"

namespace scrutext {

// Reads at most limit - 1 bytes, stopping after a line feed, into buf and
// terminates them. Returns the number of bytes read; 0 at end of file.
int fgetline(char *buf, int limit, InFile &f);

// Reads the next line into theline without carriage returns or line feed,
// cut after maxlen characters (at most LineEnds::kMaxChars), and records
// its irregular line ends in ends. Returns theline, or nullptr when end of file came before any byte.
// *stored receives the number of characters stored, and *text (when
// given) the length of the line's text: up to its first NUL. theline must
// hold maxlen + 16 bytes: the line is copied in chunks, which may write
// past its end.
inline char *flgets(char *theline, int maxlen, InFile &thefile, LineEnds &ends, int *stored,
                    int *text = nullptr);

// The same, byte by byte where the line needs it: any line end but CR LF,
// a NUL, a control byte, a cut, the end of the buffer or of the file.
char *flgets_slow(char *theline, int maxlen, InFile &thefile, LineEnds &ends, int *stored, int *text);

// Most lines are plain bytes and CR LF, all in the buffer: they are read
// in one stretch, here, where the caller's loop is compiled. Any other
// starts again the slow way.
inline char *flgets(char *theline, int maxlen, InFile &thefile, LineEnds &ends, int *stored, int *text) {
  const size_t avail = thefile.buffered();
  const unsigned char *p = thefile.peek();
  const size_t room = static_cast<size_t>(maxlen);
  const size_t k = copy_plain_run(theline, p, avail < room ? avail : room);
  if (k + 2 <= avail && k < room && p[k] == '\r' && p[k + 1] == '\n') {
    thefile.skip(k + 2);
    ends.clear();
    theline[k] = '\0';
    *stored = static_cast<int>(k);
    if (text != nullptr) *text = static_cast<int>(k);
    return theline;
  }
  return flgets_slow(theline, maxlen, thefile, ends, stored, text);
}

}  // namespace scrutext

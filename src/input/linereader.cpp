/*
 * Two readers cut a file into lines. fgetline copies the bytes as they stand, CRs and line feed
 * included; flgets_slow drops the line end and records what was irregular about it. The inline
 * flgets skips nothing in the file before it hands over, so flgets_slow reads the same line again
 * from its start. A line cut at the limit goes on at the next call.
 */
#include "input/linereader.h"

#include <cstring>

#include "input/plainrun.h"

namespace scrutext {

int fgetline(char *buf, int limit, InFile &f) {
  int n = 0;
  while (n < limit - 1) {
    size_t avail = f.available();
    if (avail == 0) break;
    size_t want = static_cast<size_t>(limit - 1 - n);
    if (avail > want) avail = want;
    const unsigned char *p = f.peek();
    const void *lf = memchr(p, '\n', avail);
    size_t take = lf != nullptr ? static_cast<size_t>(static_cast<const unsigned char *>(lf) - p) + 1 : avail;
    memcpy(buf + n, p, take);
    f.skip(take);
    n += static_cast<int>(take);
    if (lf != nullptr) break;
  }
  buf[n] = '\0';
  return n;
}

// For ab CR CR LF, the run stores ab, the second CR adds TWO_CRS at 2, and the line feed ends the
// line with no NO_CR, as a CR is pending; *stored is 2.
char *flgets_slow(char *theline, int maxlen, InFile &thefile, LineEnds &ends, int *stored, int *text) {
  int len = 0;
  int nul = -1;   // where the first NUL was stored
  bool isCR = false;
  bool any = false;
  theline[0] = '\0';
  ends.clear();
  for (;;) {
    // Take the plain characters up to the next byte below 14 in one
    // stretch; a line that ends in CR LF ends here.
    if (!isCR) {
      // Passed over while a CR is pending: the byte after it must come through getbyte below, or
      // its CR_WITHOUT_LF would go unrecorded.
      const size_t avail = thefile.available();
      const unsigned char *p = thefile.peek();
      const size_t room = static_cast<size_t>(maxlen - len);
      const size_t k = copy_plain_run(theline + len, p, avail < room ? avail : room);
      len += static_cast<int>(k);
      theline[len] = '\0';
      if (k > 0) any = true;
      if (len >= maxlen) {
        thefile.skip(k);
        break;
      }
      // When the CR is the last byte at hand this fails, and the pair is taken through getbyte
      // instead.
      if (avail - k >= 2 && p[k] == '\r' && p[k + 1] == '\n') {
        thefile.skip(k + 2);
        any = true;
        break;
      }
      thefile.skip(k);
    }
    int c = thefile.getbyte();
    if (c < 0) {
      if (!any) return nullptr;
      break;
    }
    any = true;
    if (c == '\n') {
      if (!isCR) ends.add(LineEnds::NO_CR, len);
      break;
    }
    if (c == '\r') {
      if (isCR) ends.add(LineEnds::TWO_CRS, len);
      isCR = true;
      continue;
    }
    if (isCR) ends.add(LineEnds::CR_WITHOUT_LF, len);
    if (c == '\0' && nul < 0) nul = len;
    theline[len++] = static_cast<char>(c);
    theline[len] = '\0';
    isCR = false;
    if (len >= maxlen) break;
  }
  *stored = len;
  if (text != nullptr) *text = nul >= 0 ? nul : len;
  return theline;
}

}  // namespace scrutext

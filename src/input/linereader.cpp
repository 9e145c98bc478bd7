#include "input/linereader.h"

#include <cstring>

#include "checker/report.h"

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

char *flgets(char *theline, int maxlen, InFile &thefile, int64_t lcnt, Run &r, int *stored) {
  const bool check = r.flag(SW_L);
  int len = 0;
  bool isCR = false;
  bool any = false;
  theline[0] = '\0';
  for (;;) {
    // Take the plain characters up to the next CR or LF in one stretch.
    if (!isCR) {
      size_t avail = thefile.available();
      const unsigned char *p = thefile.peek();
      size_t room = static_cast<size_t>(maxlen - len);
      size_t lim = avail < room ? avail : room;
      size_t k = lim;
      if (const void *lf = memchr(p, '\n', lim)) k = static_cast<size_t>(static_cast<const unsigned char *>(lf) - p);
      if (const void *cr = memchr(p, '\r', k)) k = static_cast<size_t>(static_cast<const unsigned char *>(cr) - p);
      if (k > 0) {
        memcpy(theline + len, p, k);
        len += static_cast<int>(k);
        theline[len] = '\0';
        thefile.skip(k);
        any = true;
        if (len >= maxlen) break;
      }
    }
    int c = thefile.getbyte();
    if (c < 0) {
      if (!any) return nullptr;
      break;
    }
    any = true;
    if (c == '\n') {
      if (!isCR && check) report(r, {MSG_NO_CR, theline, lcnt});
      break;
    }
    if (c == '\r') {
      if (isCR && check) report(r, {MSG_TWO_CRS, theline, lcnt});
      isCR = true;
      continue;
    }
    if (isCR && check) report(r, {MSG_CR_WITHOUT_LF, theline, lcnt, len + 1});
    theline[len++] = static_cast<char>(c);
    theline[len] = '\0';
    isCR = false;
    if (len >= maxlen) break;
  }
  *stored = len;
  return theline;
}

}  // namespace scrutext

// A module built without SHA-256 makes no fingerprints (the collector is
// asked for none); this only stands in for the digest at the link, and
// is never called.
#include <cstdio>
#include <cstdlib>

#include "review/digest.h"

namespace scrutext::review {

Digest sha256(std::string_view, size_t) {
  fputs("scrutext: this build has no SHA-256\n", stderr);
  abort();
}

void put_base64url(const Digest &, size_t, char *) { sha256({}, 0); }

}  // namespace scrutext::review

#include "options.h"

#include <cstring>

namespace scrutext::view {

ViewOptions take_view_options(int argc, const char *const *argv) {
  static const char kOutputEq[] = "--output=";
  ViewOptions o;
  for (int k = 0; k < argc; k++) {
    const char *a = argv[k];
    if (k > 0 && strcmp(a, "--help") == 0) {
      o.help = true;
    } else if (k > 0 && strcmp(a, "--output") == 0) {
      if (k + 1 < argc) o.output = argv[++k];
      else o.bad = true;
    } else if (k > 0 && strncmp(a, kOutputEq, sizeof kOutputEq - 1) == 0) {
      o.output = a + sizeof kOutputEq - 1;
      if (*o.output == '\0') o.bad = true;
    } else {
      o.rest.push_back(a);
    }
  }
  return o;
}

}  // namespace scrutext::view

#include "checks/html.h"

#include <cstring>

#include "core/report.h"

namespace scrutext {

namespace {

// Quotes the text from the first opening to the first closing character,
// when the closing one comes after the opening one.
void quote_markup(Run &r, char open, char close, int msg) {
  const char *from = strchr(r.aline, open);
  if (from == nullptr) return;
  const char *to = strchr(r.aline, close);
  if (to == nullptr || to < from) return;
  char quoted[kLineBuf];
  size_t n = static_cast<size_t>(to - from) + 1;
  memcpy(quoted, from, n);
  quoted[n] = '\0';
  report(r, {.msg = msg, .echo = r.aline, .line = r.linecnt, .word = quoted, .word_at = from - r.aline});
}

}  // namespace

void html_checks(Run &r) {
  if (!r.bits.has(LineBits::HAS_MARKUP)) return;  // most lines hold neither < nor &
  quote_markup(r, '<', '>', MSG_HTML_TAG);
  quote_markup(r, '&', ';', MSG_HTML_SYMBOL);
}

}  // namespace scrutext

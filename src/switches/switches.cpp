#include "switches/switches.h"

namespace scrutext {

namespace {

void set_letter(SwitchLetters &letters, unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  for (int k = kSwitchCount - 1; k >= 0; k--) {
    if (static_cast<unsigned char>(kSwitchLetters[k]) == c) {
      letters.given[k] = true;
      return;
    }
  }
}

// -w: echo, typo and extra checks and header fields on, all else off.
void web_set(Options &o) {
  o.echo = true;
  o.single_quotes = false;
  o.typos = true;
  o.strict_quotes = false;
  o.extras = true;
  o.line_ends = false;
  o.overview = false;
  o.open_error_on_out = false;
  o.header_fields = true;
  o.verbose = false;
}

}  // namespace

void add_switch_argument(SwitchLetters &letters, const char *arg) {
  for (const char *p = arg + 1; *p != '\0'; p++) set_letter(letters, static_cast<unsigned char>(*p));
}

int parse_switches(SwitchLetters &letters, int argc, const char *const *argv) {
  int k = 1;
  for (; k < argc && argv[k][0] == '-'; k++) add_switch_argument(letters, argv[k]);
  return k;
}

void apply_switches(const SwitchLetters &l, Options &o) {
  if (l.has(SW_W)) return web_set(o);
  o.extras = !l.has(SW_X);
  // -x alone takes the typo checks with it; -x -t keeps them.
  o.typos = o.extras ? !l.has(SW_T) : l.has(SW_T);
  o.line_ends = !l.has(SW_L);
  o.echo = !l.has(SW_E) && !l.has(SW_O);
  o.single_quotes = l.has(SW_S);
  o.strict_quotes = l.has(SW_P);
  o.overview = l.has(SW_O);
  o.open_error_on_out = l.has(SW_Y);
  o.header_fields = l.has(SW_H);
  o.verbose = l.has(SW_V);
}

}  // namespace scrutext

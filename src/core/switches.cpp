/*
 * Turns the leading dash arguments into 0/1 switches and then into the settings in effect:
 * parse_switches runs first, then adjust_switches just once, since a second call could flip its
 * toggles back.
 */
#include "core/options.h"

namespace scrutext {

namespace {

void set_letter(int pswit[kSwitchCount], unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  for (int k = kSwitchCount - 1; k >= 0; k--) {
    if (static_cast<unsigned char>(kSwitchLetters[k]) == c) {
      pswit[k] = 1;
      return;
    }
  }
}

}  // namespace

int parse_switches(int pswit[kSwitchCount], int argc, const char *const *argv) {
  int k = 1;
  // A lone "-" is passed over and sets nothing.
  for (; k < argc && argv[k][0] == '-'; k++)
    for (const char *p = argv[k] + 1; *p != '\0'; p++) set_letter(pswit, static_cast<unsigned char>(*p));
  return k;
}

void adjust_switches(int pswit[kSwitchCount]) {
  pswit[SW_X] = !pswit[SW_X];
  // X is tested after its flip: with neither X nor T given both become 1; with X given, X is 0 and
  // T stays as given.
  if (pswit[SW_X]) pswit[SW_T] = !pswit[SW_T];
  pswit[SW_L] = !pswit[SW_L];
  pswit[SW_E] = !pswit[SW_E];
  if (pswit[SW_O]) pswit[SW_E] = 0;
  // Comes last, so that W overrides whatever else was given.
  if (pswit[SW_W]) {
    pswit[SW_E] = 1;
    pswit[SW_S] = 0;
    pswit[SW_T] = 1;
    pswit[SW_P] = 0;
    pswit[SW_X] = 1;
    pswit[SW_L] = 0;
    pswit[SW_O] = 0;
    pswit[SW_Y] = 0;
    pswit[SW_H] = 1;
    pswit[SW_V] = 0;
  }
}

}  // namespace scrutext

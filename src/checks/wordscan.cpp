#include "checks/wordscan.h"

#include <cstring>

#include "checker/scrutext.h"
#include "input/charclass.h"

namespace scrutext {

const char *getaword(const char *fromline, char *thisword) {
  const char *start = fromline;
  while (*start != '\0' && !isletter(*start) && !isdigitc(*start)) start++;

  // A number keeps its commas and full stops: 1,000 and 3.14159.
  int n = 0;
  const char *p = start;
  while (n < kWordMax && (isletter(*p) || isdigitc(*p) || *p == ',' || *p == '.')) thisword[n++] = *p++;
  thisword[n] = '\0';
  for (int i = 1; i < n - 1; i++)
    if ((thisword[i] == '.' || thisword[i] == ',') && isdigitc(thisword[i - 1]) && isdigitc(thisword[i + 1]))
      return p;

  n = 0;
  p = start;
  while (n < kWordMax && (isletter(*p) || isdigitc(*p) || *p == '\'')) thisword[n++] = *p++;
  thisword[n] = '\0';
  return p;
}

int matchword(const char *checkfor, const char *thisword) {
  size_t len = strlen(checkfor);
  if (len != strlen(thisword)) return 0;
  for (size_t k = 0; k < len; k++) {
    char a = checkfor[k], b = thisword[k];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return 0;
  }
  return 1;
}

namespace {

bool ends_with_one_of(const char *w, size_t len, size_t n, const char *const *suffixes) {
  for (; *suffixes != nullptr; suffixes++)
    if (matchword(w + len - n, *suffixes)) return true;
  return false;
}

}  // namespace

int mixdigit(const char *checkword) {
  static const char *const two[] = {"st", "rd", "nd", "th", nullptr};
  static const char *const three[] = {"sts", "rds", "nds", "ths", nullptr};
  static const char *const four[] = {"stly", "rdly", "ndly", "thly", nullptr};
  static constexpr CharSet kMoneyAndPlural("lLsd");  // 10l, 5s, 6d, 1890s

  bool letter = false, digit = false;
  for (const char *p = checkword; *p != '\0'; p++) {
    if (isletter(*p)) letter = true;
    if (isdigitc(*p)) digit = true;
  }
  if (!letter || !digit) return 0;

  const size_t len = strlen(checkword);
  size_t n = 0;
  while (isdigitc(checkword[n])) n++;

  bool exempt = false;
  if (len == n + 2 && ends_with_one_of(checkword, len, 2, two)) exempt = true;
  if (len == n + 3 && ends_with_one_of(checkword, len, 3, three)) exempt = true;
  if (len == n + 4 && ends_with_one_of(checkword, len, 4, four)) exempt = true;
  if (len == n + 1 && kMoneyAndPlural.has(checkword[len - 1])) exempt = true;
  if (checkword[0] == 'L' && mixdigit(checkword + 1) == 0) exempt = true;
  return exempt ? 0 : 1;
}

}  // namespace scrutext

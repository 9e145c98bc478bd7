#include "checks/wordscan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/scrutext.h"
#include "input/charclass.h"

namespace scrutext {

namespace {

bool is_alnum(char c) { return isalnumc(c) != 0; }
bool is_separator(char c) { return c == ',' || c == '.'; }

// The length of the run of letters, digits, commas and full stops at p (at
// most a word's length) when a comma or full stop inside it stands between
// two digits, as in 1,000 and 3.14159; 0 when the run is no number.
int number_length(const char *p) {
  bool number = false;
  int n = 0;
  for (; n < kWordMax && (is_alnum(p[n]) || is_separator(p[n])); n++)
    if (n > 0 && is_separator(p[n]) && isdigitc(p[n - 1]) && n + 1 < kWordMax && isdigitc(p[n + 1])) number = true;
  return number ? n : 0;
}

}  // namespace

int findword(const char *fromline, const char **start) {
  const char *w = fromline;
  while (*w != '\0' && !is_alnum(*w)) w++;
  *start = w;

  // Most words are letters only, ended by a space: a run that ends at
  // neither a comma or full stop (which may be inside a number) nor an
  // apostrophe (which belongs to the word) is the word.
  int n = 0;
  while (n < kWordMax && is_alnum(w[n])) n++;
  if (n < kWordMax && is_separator(w[n])) {
    const int number = number_length(w);
    if (number > 0) n = number;
  } else {
    while (n < kWordMax && (is_alnum(w[n]) || w[n] == '\'')) n++;
  }
  return n;
}

const char *getaword(const char *fromline, char *thisword) {
  const char *start = nullptr;
  const int n = findword(fromline, &start);
  memcpy(thisword, start, static_cast<size_t>(n));
  thisword[n] = '\0';
  return start + n;
}

#if defined(__SSE2__)

bool holds_digit(const char *line, int len) {
  // Adding 0x50 takes '0'-'9' to the ten lowest signed bytes, and only them:
  // one comparison tells a digit.
  const __m128i shift = _mm_set1_epi8(0x50), below = _mm_set1_epi8(static_cast<char>(0x80 + 10));
  const auto digits = [&](int at) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + at));
    return _mm_cmplt_epi8(_mm_add_epi8(c, shift), below);
  };
  __m128i found = _mm_setzero_si128();
  int at = 0;
  for (; at + 32 <= len; at += 32) found = _mm_or_si128(found, _mm_or_si128(digits(at), digits(at + 16)));
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
  for (; at < len; at += 16) {
    const unsigned here = static_cast<unsigned>(_mm_movemask_epi8(digits(at)));
    mask |= len - at >= 16 ? here : here & ((1u << (len - at)) - 1);
  }
  return mask != 0;
}

#else

bool holds_digit(const char *line, int len) {
  unsigned char found = 0;
  for (int k = 0; k < len; k++) found |= static_cast<unsigned char>(line[k] - '0') < 10;
  return found != 0;
}

#endif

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

  // Most words hold no digit: look for one first.
  bool letter = false, digit = false;
  for (const char *p = checkword; *p != '\0' && !digit; p++) digit = isdigitc(*p);
  if (!digit) return 0;
  for (const char *p = checkword; *p != '\0' && !letter; p++) letter = isletter(*p);
  if (!letter) return 0;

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

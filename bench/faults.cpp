/*
 * Puts known mistakes into a paragraph's lines, so that a checker has something to find.
 * add_faults walks the lines and, where chance says so, calls one function from the kFaults table.
 * These share one signature and edit the paragraph in place, most through helpers that find a
 * random space and write there. All randomness comes from the caller's generator, so the order and
 * number of draws decide the resulting text.
 */
#include "faults.h"

namespace bench {

namespace {

using Para = std::vector<Line>;

// A random space of the line, or npos when it has none.
size_t some_space(const std::string &t, Random &rnd) {
  // An empty line has no index to draw, so it leaves before the draw.
  if (t.empty()) return std::string::npos;
  size_t from = rnd.below(t.size());
  size_t k = t.find(' ', from);
  // The draw fell after the last space, so the search turns back. In "one two three" the spaces
  // are at 3 and 7: draws 0 to 3 give 3, draws 4 to 12 give 7. A space after a longer word is
  // therefore likelier.
  if (k == std::string::npos) k = t.rfind(' ', from);
  return k;
}

// Puts text in place of a random space (or at the end when there is none).
void replace_space(std::string &t, const std::string &with, Random &rnd) {
  size_t k = some_space(t, rnd);
  if (k == std::string::npos)
    t += with;
  else
    t.replace(k, 1, with);
}

// Puts text before a random word.
void before_word(std::string &t, const std::string &with, Random &rnd) {
  size_t k = some_space(t, rnd);
  // When the line has a space the text goes just behind it, so the very start of the line is used
  // only for a line without spaces.
  t.insert(k == std::string::npos ? 0 : k + 1, with);
}

template <size_t N>
const char *pick(Random &rnd, const char *const (&list)[N]) {
  return list[rnd.below(N)];
}

// Typing and scanning errors; more distinct words than the checker remembers.
const char *const kTypos[] = {
  "teh", "adn", "hte", "taht", "thier", "witb", "hlow", "rnay", "tbe", "bim", "bave", "arn",
  "jsut", "wbat", "tlie", "tnat", "sbe", "cbild", "hrs", "gbtx", "ahled", "strb", "mrnx", "wrod",
  "frmo", "nver", "onyl", "peice", "thna", "wiht", "hecause", "hefore", "numher", "puhlic",
  "notbing", "bebind", "balf", "bouse", "dcc", "aa", "tthe", "veyr", "yuor", "wnat", "idae",
  "hetween", "altbough", "meanwbile", "prornised", "sometbing", "witbout", "scbools", "wbatsoever",
  "thgat", "woudl", "coudl", "gerat", "goign", "smae", "smoe", "sohw", "htere", "htey",
};
const char *const kDigitWords[] = {"4to", "12ab", "a1", "x1", "1a", "6D", "1890's", "2.5cm", "th3", "L1x"};
const char *const kCapitalWords[] = {"tHe", "iPod", "hoUse", "waS", "gaRden", "tHey"};

void lf_only(Para &p, size_t i, Random &) { p[i].end = "\n"; }
// end only points at its bytes. String literals last for the whole run, so nothing needs to own
// them.
void two_crs(Para &p, size_t i, Random &) { p[i].end = "\r\r\n"; }
void cr_inside(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " \r", rnd); }
void stray_dquote(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "\"", rnd); }
void open_bracket(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "(see ", rnd); }
void close_bracket(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, "] ", rnd); }
void curly(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "{", rnd); }
void open_squote(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "'", rnd); }
// Works on the paragraph's first line, whichever line was drawn. Reading text[0] of an empty
// std::string gives a zero byte, which fails the range test.
void lower_start(Para &p, size_t, Random &) {
  char &c = p[0].text[0];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}
// Works on the last line and strips the whole run of closing marks, as speech ends in two: Anne."
// becomes Anne. The empty test comes first because back() needs a character.
void no_end_punct(Para &p, size_t, Random &) {
  std::string &t = p.back().text;
  while (!t.empty() && (t.back() == '.' || t.back() == '"' || t.back() == '?' || t.back() == '!')) t.pop_back();
}
void broken_emdash(Para &p, size_t i, Random &) {
  // The dash is split over two lines, so the paragraph's last line has no partner and stays as it
  // was.
  if (i + 1 >= p.size()) return;
  p[i].text += "-";
  p[i + 1].text.insert(0, 1, '-');
}
// The byte e9 is an accented e in Latin-1. The space after it also ends the hex escape.
void non_ascii(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "caf\xe9 ", rnd); }
void control_byte(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " \x0c", rnd); }
void tab(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, "\t", rnd); }
void tilde(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "~", rnd); }
void asterisk(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, "* ", rnd); }
// The limit, 76 to 90, is drawn anew before each test. A line of 70 grows by 9 to 79; a limit of
// 78 then stops it, while one of 85 takes it to 88.
void long_line(Para &p, size_t i, Random &rnd) {
  while (p[i].text.size() < 76 + rnd.below(15)) p[i].text += " and more";
}
void short_line(Para &p, size_t i, Random &) {
  // The first and last lines and those under 30 characters are left alone, so this draw may change
  // nothing.
  if (i == 0 || i + 1 >= p.size() || p[i].text.size() < 30) return;
  p[i].text.resize(p[i].text.rfind(' ', 30));
}
void begins_punct(Para &p, size_t i, Random &) { p[i].text.insert(0, "; "); }
void spaced_emdash(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " -- ", rnd); }
void spaced_dash(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " - ", rnd); }
void he_be(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " to he ", rnd); }
void angled_from(Para &p, size_t i, Random &) { p[i].text.insert(0, ">From "); }
void digit_word(Para &p, size_t i, Random &rnd) {
  // The list entry becomes a std::string because two char pointers can't be added. It is drawn
  // before before_word draws the place.
  before_word(p[i].text, std::string(pick(rnd, kDigitWords)) + " ", rnd);
}
void capital_word(Para &p, size_t i, Random &rnd) {
  before_word(p[i].text, std::string(pick(rnd, kCapitalWords)) + " ", rnd);
}
void typo(Para &p, size_t i, Random &rnd) { before_word(p[i].text, std::string(pick(rnd, kTypos)) + " ", rnd); }
void stray_letter(Para &p, size_t i, Random &rnd) { before_word(p[i].text, rnd.chance(500) ? "s " : "l ", rnd); }
void lone_digit(Para &p, size_t i, Random &rnd) { before_word(p[i].text, rnd.chance(500) ? "1 " : "0 ", rnd); }
// The mark takes the place of the space, so "one two" becomes "one,two".
void missing_space(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, rnd.chance(500) ? "," : ";", rnd); }
void stop_in_word(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, ".", rnd); }
void spaced_punct(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " , ", rnd); }
void unspaced_quote(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, "\"", rnd); }
void double_punct(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, rnd.chance(500) ? ",, " : ";: ", rnd); }
void dot_comma(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, " etc., ", rnd); }
void spaced_quote(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, rnd.chance(500) ? " \" " : " ' ", rnd); }
void quote_at_end(Para &p, size_t i, Random &) { p[i].text += " \""; }
void quote_at_start(Para &p, size_t i, Random &) { p[i].text.insert(0, "' "); }
void hyphen_at_end(Para &p, size_t i, Random &) { p[i].text += " well-"; }
void bracket_in_word(Para &p, size_t i, Random &rnd) { replace_space(p[i].text, "(", rnd); }
void html_tag(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "<i>", rnd); }
void html_entity(Para &p, size_t i, Random &rnd) { before_word(p[i].text, "&amp; ", rnd); }
void trailing_space(Para &p, size_t i, Random &) { p[i].text += " "; }

using Fault = void (*)(Para &, size_t, Random &);

// Each entry is equally likely, so typo, listed three times, has 3 chances in 44. Adding or moving
// an entry changes the text that a given seed produces.
const Fault kFaults[] = {
  lf_only, two_crs, cr_inside, stray_dquote, open_bracket, close_bracket, curly, open_squote,
  lower_start, no_end_punct, broken_emdash, non_ascii, control_byte, tab, tilde, asterisk,
  long_line, short_line, begins_punct, spaced_emdash, spaced_dash, he_be, angled_from,
  digit_word, capital_word, typo, typo, typo, stray_letter, lone_digit, missing_space,
  stop_in_word, spaced_punct, unspaced_quote, double_punct, dot_comma, spaced_quote,
  quote_at_end, quote_at_start, hyphen_at_end, bracket_in_word, html_tag, html_entity,
  trailing_space,
};

}  // namespace

// No fault adds or removes lines, so i stays valid throughout. Some faults edit a line other than
// i, so a line can carry more than its own, and one emptied earlier is skipped.
void add_faults(Para &para, Random &rnd, unsigned per_mille) {
  for (size_t i = 0; i < para.size(); i++)
    if (!para[i].text.empty() && rnd.chance(per_mille)) kFaults[rnd.below(std::size(kFaults))](para, i, rnd);
}

}  // namespace bench

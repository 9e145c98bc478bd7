#include "driver/procfile.h"

#include <cstring>
#include <memory>

#include "core/messages.h"
#include "checks/balance.h"
#include "checks/html.h"
#include "checks/lineend.h"
#include "checks/lineshape.h"
#include "checks/punctuation.h"
#include "checks/wordquery.h"
#include "input/infile.h"
#include "input/linereader.h"
#include "input/plainrun.h"
#include "survey/survey.h"

namespace scrutext {

namespace {

void setup(Run &r) {
  r.st = ChkState{};
  r.prevline[0] = '\0';
  r.prevlen = 0;
  r.linecnt = 0;
  r.checked_linecnt = 0;
  memset(r.qword, 0, sizeof r.qword);
  memset(r.dupcnt, 0, sizeof r.dupcnt);
}

int cannot_open(Run &r, const char *filename) {
  Output &dest = r.flag(SW_Y) ? *r.out : *r.err;
  dest.printf(kCannotOpen, filename);
  return EXIT_FAIL;
}

int cannot_read(Run &r, const char *filename) {
  Output &dest = r.flag(SW_Y) ? *r.out : *r.err;
  dest.printf(kCannotRead, filename);
  return EXIT_FAIL;
}

bool is_skipped(const Run &r) {
  return r.linecnt < r.st.firstline || (r.st.footerline > 0 && r.linecnt > r.st.footerline);
}

// With flag H, the header fields of a skipped line are echoed.
void echo_header_field(Run &r) {
  const char *l = r.aline;
  if (strncmp(l, "Edition:", 8) == 0)
    r.out->printf(kHeaderFieldEdition, l);
  else if (strncmp(l, "Title:", 6) == 0 || strncmp(l, "Author:", 7) == 0 ||
           strncmp(l, "Release Date:", 13) == 0)
    r.out->printf(kHeaderField, l);
}

// The checks of one line, in the order in which they report.
void checkline(Run &r, QuietWords &quiet) {
  balance_report_stored(r);   // queries stored at the last paragraph's end
  balance_scan(r);            // quotes and brackets; is the line empty?
  balance_parastart(r);       // a paragraph start, with its lower-case check
  lineshape_checks(r);        // dashes, odd characters, long and short lines
  word_checks(r, quiet);      // he/be, From, digits, capitals, typos
  punctuation_checks(r);      // spacing of marks and quotes, brackets
  html_checks(r);             // tags and entities
  if (r.st.isemptyline) {
    balance_paraend(r);       // judge the paragraph's tallies
    paraend_punctuation(r);   // its last line ends without punctuation?
  }
}

void checking_pass(Run &r, InFile &f, QuietWords &quiet) {
  ChkState &st = r.st;
  r.linecnt = 0;
  st.quot = 0;
  st.squot = 0;
  st.laststart = ' ';
  st.lastlen = 0;
  st.lastblen = 0;
  static_assert(sizeof r.aline >= kLineMax + 16);
  int stored = 0, text = 0;
  while (flgets(r.aline, kLineMax, f, r.ends, &stored, &text) != nullptr) {
    r.linecnt++;
    lineend_checks(r, r.ends);  // every line, header and footer too
    if (r.listener != nullptr) r.listener->line(r.linecnt, r.aline, stored);
    if (is_skipped(r)) {
      if (r.flag(SW_H)) echo_header_field(r);
      continue;
    }
    r.alen = text;
    r.bits.classify(r.aline, r.alen);
    r.checked_linecnt++;
    st.isemptyline = 1;
    checkline(r, quiet);
    copy_short(r.prevline, r.aline, static_cast<size_t>(r.alen) + 1);
    r.prevlen = r.alen;
  }
}

void duplicate_notes(Run &r) {
  for (int k = 0; k < kQwordCount; k++)
    if (r.dupcnt[k] != 0) r.out->printf(kDuplicateNote, r.qword[k], r.dupcnt[k], r.dupcnt[k] == 1 ? "" : "s");
}

}  // namespace

int procfile(Run &r, const char *filename) {
  setup(r);
  InFile f;
  InFile::Status s = f.open(filename);
  if (s == InFile::CANNOT_OPEN) return cannot_open(r, filename);
  r.out->printf(kFileHeading, filename);
  if (s == InFile::CANNOT_READ) return cannot_read(r, filename);

  survey_lines(r, f);
  if (f.error()) return cannot_read(r, filename);
  if (!survey_verdict(r)) return EXIT_FAIL;

  if (!f.rewind()) return cannot_read(r, filename);
  survey_textstart(r);
  auto quiet = std::make_unique<QuietWords>();  // the words of this file that drew no query
  checking_pass(r, f, *quiet);
  if (f.error()) return cannot_read(r, filename);
  f.close();

  if (!r.flag(SW_O)) duplicate_notes(r);
  return EXIT_OK;
}

}  // namespace scrutext

#include "driver/procfile.h"

#include <cstring>
#include <memory>
#include <utility>

#include "core/messages.h"
#include "core/report.h"
#include "core/headerfields.h"
#include "checks/balance.h"
#include "checks/damage.h"
#include "checks/html.h"
#include "checks/lineend.h"
#include "checks/lineshape.h"
#include "checks/punctuation.h"
#include "checks/quoteface.h"
#include "checks/wordquery.h"
#include "driver/lookahead.h"
#include "input/infile.h"
#include "input/linereader.h"
#include "input/utf8line.h"
#include "survey/survey.h"

namespace scrutext {

namespace {

// The tallies of the checks, each check's own, for one file.
struct CheckState {
  BalanceState balance;
  LineShapeState shape;
  WordState words;
};

void setup(Run &r) {
  r.survey = SurveyStats{};
  r.prevline[0] = '\0';
  r.prevlen = 0;
  r.prevchars = 0;
  r.prevraw = "";
  r.linecnt = 0;
  r.checked_linecnt = 0;
  r.line_begin = r.line_end = 0;
  r.prev_begin = r.prev_end = -1;
}

int cannot_open(Run &r, const char *filename) {
  report_note(r, NOTE_CANNOT_OPEN, -1, filename);
  return EXIT_FAIL;
}

int cannot_read(Run &r, const char *filename) {
  report_note(r, NOTE_CANNOT_READ, -1, filename);
  return EXIT_FAIL;
}

bool is_skipped(const Run &r) {
  return r.linecnt < r.survey.firstline || (r.survey.footerline > 0 && r.linecnt > r.survey.footerline);
}

// A skipped line that is one of the header fields.
void header_field(Run &r) {
  const char *l = r.aline;
  const int field = header_field_of(l);
  if (field < 0) return;
  const char *own = r.utf8 ? r.u->raw() : l;
  r.listener->header_field({r.linecnt, kHeaderFields[field], own, field == kEditionField});
}

// The checks of one line, in the order in which they report.
void checkline(Run &r, CheckState &cs) {
  balance_report_stored(r, cs.balance);  // queries stored at the last paragraph's end
  balance_scan(r, cs.balance);           // quotes and brackets
  balance_parastart(r, cs.balance);      // a paragraph start, with its lower-case check
  lineshape_checks(r, cs.shape);         // dashes, odd characters, long and short lines
  if (r.utf8) damage_check(r);           // UTF-8 read as Windows-1252 and written again
  word_checks(r, cs.words);              // he/be, From, digits, capitals, typos
  punctuation_checks(r);                 // spacing of marks and quotes, brackets
  if (r.utf8) quote_face_check(r);       // curly quotes facing the wrong way
  html_checks(r);                        // tags and entities
  if (r.empty_line) {
    balance_paraend(r, cs.balance);      // judge the paragraph's tallies
    paraend_punctuation(r, cs.balance);  // its last line ends without punctuation?
  }
}


// Checks the line just read, whose text is len places of aline and chars
// characters long; then it is the previous line. Helpers reading ahead
// (when there are any) may have walked its words.
inline void check_line(Run &r, CheckState &cs, Lookahead *ahead, int len, int chars) {
  r.word_hint = ahead != nullptr ? ahead->hint(r.linecnt, len) : 0;
  r.alen = len;
  r.achars = chars;
  r.bits.classify(r.aline, r.alen);
  r.checked_linecnt++;
  r.empty_line = !r.bits.has(LineBits::HAS_NONBLANK);  // more than " -.*" and line ends
  checkline(r, cs);
  std::swap(r.aline, r.prevline);
  r.prevlen = r.alen;
  r.prevchars = r.achars;
}

// Whether the check was asked to stop. The checking pass looks every
// kStopLines lines (a power of 2): a few hundred microseconds of checking.
constexpr int64_t kStopLines = 1024;
bool stop_asked(const Run &r) { return r.opt.stop != nullptr && r.opt.stop->stop_requested(); }

// Each pass returns false when it stopped early.
bool checking_pass(Run &r, InFile &f, CheckState &cs, Lookahead *ahead) {
  static_assert(sizeof r.linebuf[0] >= kLineMax + 16);
  const bool lines = r.listener->wants_lines();
  int stored = 0, text = 0;
  for (int64_t begin = f.tell(); flgets(r.aline, kLineMax, f, r.ends, &stored, &text) != nullptr; begin = f.tell()) {
    r.linecnt++;
    if ((r.linecnt & (kStopLines - 1)) == 0 && stop_asked(r)) return false;
    line_placed(r, begin, stored);
    lineend_checks(r, r.ends);  // every line, header and footer too
    if (lines) r.listener->line(r.linecnt, r.aline, stored);
    if (is_skipped(r)) {
      header_field(r);
      continue;
    }
    check_line(r, cs, ahead, text, text);
  }
  return true;
}

// The same for a UTF-8 file, whose lines the checks read as their 8-bit
// rendering; the queries echo and quote the file's own bytes.
bool checking_pass_utf8(Run &r, InFile &f, CheckState &cs, Lookahead *ahead) {
  static_assert(sizeof r.linebuf[0] >= kLineMax + Utf8Line::kWritePast + 1);
  const bool lines = r.listener->wants_lines();
  int stored = 0, text = 0;
  for (int64_t begin = f.tell(); flgets_utf8(r.aline, kLineMax, f, *r.u, r.ends, &stored, &text) != nullptr;
       begin = f.tell()) {
    r.linecnt++;
    if ((r.linecnt & (kStopLines - 1)) == 0 && stop_asked(r)) return false;
    line_placed(r, begin, r.u->rawlen());
    lineend_checks(r, r.ends);  // every line, header and footer too
    if (lines) r.listener->line(r.linecnt, r.u->raw(), r.u->rawlen());
    if (is_skipped(r)) {
      header_field(r);
      continue;
    }
    check_line(r, cs, ahead, text, r.u->chars_before(text));
    std::swap(r.u, r.prevu);
    r.prevraw = r.prevu->raw();  // its text ends at its first NUL, as prevline's
  }
  return true;
}

void duplicate_notes(Run &r, const WordState &w) {
  for (int k = 0; k < kQwordCount; k++)
    if (w.dupcnt[k] != 0) report_duplicate(r, r.utf8 ? w.qword_raw[k] : w.qword[k], w.dupcnt[k]);
}

}  // namespace

int procfile(Run &r, const Source &source) {
  setup(r);
  const char *filename = source.name;
  auto file = std::make_unique<InFile>();  // its buffer is large: never on the stack
  InFile &f = *file;
  InFile::Status s = source.data != nullptr ? f.open_memory(source.data, source.size) : f.open(filename);
  if (s == InFile::CANNOT_OPEN) return cannot_open(r, filename);
  r.listener->begin(filename);
  if (s == InFile::CANNOT_READ) return cannot_read(r, filename);

  if (!survey_lines(r, f) || f.error()) return cannot_read(r, filename);
  if (!survey_verdict(r)) return EXIT_FAIL;
  if (stop_asked(r)) return EXIT_STOPPED;

  if (!f.rewind()) return cannot_read(r, filename);
  if (r.utf8) skip_byte_order_mark(f);
  survey_textstart(r);
  r.listener->reading(r.utf8, r.survey.firstline, r.survey.footerline);
  auto quiet = std::make_unique<QuietWords>();  // the words of this file that drew no query
  auto cs = std::make_unique<CheckState>();
  cs->words.quiet = quiet.get();
  r.linecnt = 0;
  // Without T few words draw a query, and the walk is seldom needed.
  Lookahead ahead;
  const bool helped = r.opt.helpers > 0 && r.opt.typos &&
                      ahead.start({&f, r.utf8, r.opt.typos ? 1 : 0, r.opt.extras ? 1 : 0, r.survey.firstline, r.survey.footerline},
                                  r.opt.helpers);
  const bool whole = r.utf8 ? checking_pass_utf8(r, f, *cs, helped ? &ahead : nullptr)
                            : checking_pass(r, f, *cs, helped ? &ahead : nullptr);
  ahead.stop();
  if (!whole) return EXIT_STOPPED;
  if (f.error()) return cannot_read(r, filename);
  f.close();

  duplicate_notes(r, cs->words);
  return EXIT_OK;
}

}  // namespace scrutext

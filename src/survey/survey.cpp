#include "survey/survey.h"

#include <cstring>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

#include "core/lineshape_rule.h"
#include "core/messages.h"
#include "input/charclass.h"
#include "input/linereader.h"
#include "input/asciirun.h"
#include "input/render.h"
#include "input/utf8decode.h"
#include "input/utf8line.h"
#include "survey/blockbits.h"
#include "survey/piecescan.h"
#include "survey/passlog.h"
#include "survey/surveynotes.h"

namespace scrutext {

namespace {

// The first pass takes lines of at most this many characters, less one.
constexpr int kSurveyLimit = 2047;

bool is_smallprint_marker(const char *line, size_t llen) {
  return memchr(line, '*', llen) != nullptr && strstr(line, "*END") != nullptr &&
         strstr(line, "SMALL PRINT") != nullptr &&
         (strstr(line, "PUBLIC DOMAIN") != nullptr || strstr(line, "COPYRIGHT") != nullptr);
}

bool is_start_marker(const char *line) {
  return line[0] == '*' && strncmp(line, "*** START", 9) == 0 && strstr(line, "PROJECT LIBRANTIS") != nullptr;
}

// line is already folded to lower case.
bool is_footer(const char *line) {
  const char *end = strstr(line, "end");
  const char *lib = strstr(line, "project librantis");
  return end != nullptr && lib != nullptr && end < lib;
}

// Whether text begins with name (in lower case) once A-Z are folded.
bool begins_folded(const char *text, const char *name) {
  for (; *name != '\0'; text++, name++)
    if ((*text >= 'A' && *text <= 'Z' ? *text + ('a' - 'A') : *text) != *name) return false;
  return true;
}

// The footer's "project librantis" holds a j, a letter that few lines
// have: only a line where a j begins the rest of that name needs folding
// and searching.
bool may_be_footer(const char *line) {
  for (const char *j = strpbrk(line, "jJ"); j != nullptr; j = strpbrk(j + 1, "jJ"))
    if (j - line >= 3 && begins_folded(j - 3, "project librantis")) return true;
  return false;
}

// The markers of a line, which log takes. Reading a part of a file, the
// lines before it are not known: every footer is logged, to count only
// after a header's marker.
void survey_markers(Run &r, char *line, size_t llen, PassLog &log) {
  const SurveyStats &st = r.survey;
  unsigned kinds = 0;
  if (is_smallprint_marker(line, llen)) kinds |= PassLog::SMALL_PRINT;
  if (is_start_marker(line)) kinds |= PassLog::START;
  const bool after_header = log.logging() || st.spline != 0 || st.nspline != 0 || kinds != 0;
  if (after_header && may_be_footer(line)) {
    lowerit(line);
    if (is_footer(line)) kinds |= PassLog::FOOTER;
  }
  if (kinds != 0) log.take(r.survey, r.linecnt, kinds);
}

bool has_stop_comma(const unsigned char *line, size_t llen) {
  const unsigned char *end = line + llen;
  for (auto c = static_cast<const unsigned char *>(memchr(line, ',', llen)); c != nullptr;
       c = static_cast<const unsigned char *>(memchr(c + 1, ',', static_cast<size_t>(end - c - 1))))
    if (c > line && c[-1] == '.') return true;
  return false;
}

// The first "--" and the first " -" of the text, found in one walk over
// its hyphens; the end of the text counts as no space and no hyphen.
void count_dashes(SurveyStats &st, const unsigned char *text, size_t llen) {
  auto at = [text, llen](size_t i) { return i < llen ? text[i] : '\0'; };
  bool pair = false, spaced = false;
  const unsigned char *end = text + llen;
  for (auto h = static_cast<const unsigned char *>(memchr(text, '-', llen)); h != nullptr && !(pair && spaced);
       h = static_cast<const unsigned char *>(memchr(h + 1, '-', static_cast<size_t>(end - h - 1)))) {
    const size_t i = static_cast<size_t>(h - text);
    if (!pair && at(i + 1) == '-') {
      pair = true;
      const bool before = i > 0 && text[i - 1] == ' ';
      const bool after = at(i + 2) == ' ';
      if (!before && !after) st.LX_space_emdash++;
      if (before && after) st.non_LX_space_emdash++;
    }
    if (!spaced && i > 0 && text[i - 1] == ' ') {
      spaced = true;
      if (at(i + 1) != '-') st.spacedash++;
    }
  }
}

// Whether a line may hold a header marker or the footer: a '*', or, once a
// header marker may have been seen, a j.
bool may_hold_markers(const SurveyStats &st, const PassLog &log, const unsigned char *text, size_t llen) {
  if (memchr(text, '*', llen) != nullptr) return true;
  return (log.logging() || st.spline != 0 || st.nspline != 0) &&
         (memchr(text, 'j', llen) != nullptr || memchr(text, 'J', llen) != nullptr);
}

// A line with one of the rare bytes goes through the searches for ".,",
// the dashes and (on a terminated copy in aline) the markers and footer. (Kept out of line, like the other rare
// paths, so that the common path stays short.)
[[gnu::noinline]] void survey_searches(Run &r, const unsigned char *text, size_t llen, const PieceScan &s,
                                       PassLog &log) {
  SurveyStats &st = r.survey;
  if (s.has(PieceScan::STOP_COMMA) && has_stop_comma(text, llen)) st.dotcomma++;
  if (s.has(PieceScan::DASH)) count_dashes(st, text, llen);
  if (!s.has(PieceScan::MARKS) || !may_hold_markers(st, log, text, llen)) return;
  char *line = r.aline;
  memcpy(line, text, llen);
  line[llen] = '\0';
  survey_markers(r, line, llen, log);
}

// How a piece is given to survey_piece.
enum class PieceForm {
  BYTES,     // the bytes of an 8-bit file
  UTF8,      // the bytes of a UTF-8 file
  RENDERED,  // the rendering of a UTF-8 piece, whose places are in r.u
};

// The characters of the bytes from place from to place to of a piece.
size_t chars_within(const Run &r, const unsigned char *p, size_t from, size_t to, PieceForm form) {
  if (form == PieceForm::UTF8) return utf8_chars(p + from, to - from);
  if (form == PieceForm::RENDERED)
    return static_cast<size_t>(r.u->chars_before(static_cast<int>(to)) - r.u->chars_before(static_cast<int>(from)));
  return to - from;
}

// A NUL byte ends the line's text, its line end included; what it hides
// still counts against the file in the verdict on text, and its letters
// are taken back. False when the piece holds no NUL.
[[gnu::noinline]] bool cut_at_nul(Run &r, const unsigned char *p, const PieceScan &s, PieceScan &cut, PieceForm form) {
  SurveyStats &st = r.survey;
  const void *nul = memchr(p, '\0', s.len);
  if (nul == nullptr) return false;
  const size_t text = static_cast<size_t>(static_cast<const unsigned char *>(nul) - p);
  st.nulhidden += static_cast<int64_t>(chars_within(r, p, text, s.len, form));
  st.alphalen -= scan_piece_plain(p + text, s.len - text).letters;
  cut = s;
  cut.len = text;
  cut.flags &= ~unsigned{PieceScan::LF};
  return true;
}

// Bytes of value 128 or more, and the letters among them.
[[gnu::noinline]] void count_high(SurveyStats &st, const unsigned char *line, size_t llen, unsigned &letters) {
  int64_t high = 0;
  for (size_t k = 0; k < llen; k++)
    if (line[k] >= 128) {
      high++;
      letters += static_cast<unsigned>(sxisalpha(line[k]));
    }
  st.binlen += high;
}

// What the characters of a UTF-8 line's text that are not ASCII add to
// its statistics, as their renderings count.
struct SpecialCount {
  int64_t high = 0;      // renderings of one byte of 128 or more
  unsigned letters = 0;  // the letters among them
  size_t extra = 0;      // bytes of the text beyond its characters
  bool reshapes = false; // a rendering holds a hyphen or a full stop
};

SpecialCount count_specials(const unsigned char *p, size_t llen) {
  SpecialCount c;
  for (size_t k = ascii_prefix(p, llen); k < llen; k += ascii_prefix(p + k, llen - k)) {
    const U8Char ch = decode_utf8(p + k, llen - k);
    const Rendering rd = render(ch);
    c.extra += ch.len - 1u;
    if (rd.len == 1 && rd.b[0] >= 128) {
      c.high++;
      c.letters += static_cast<unsigned>(sxisalpha(rd.b[0]));
    } else if (rd.b[0] == '-' || rd.b[0] == '.') {
      c.reshapes = true;
    }
    k += ch.len;
  }
  return c;
}

// A line of a UTF-8 file with characters that are not ASCII, where it lies
// in the buffer: its counts are those of its rendering, and its searches
// for ".," and dashes read the rendering where a dash or an ellipsis
// makes it differ from the bytes. Returns its length in characters.
[[gnu::noinline]] size_t survey_utf8_text(Run &r, const unsigned char *p, size_t llen, const PieceScan &s,
                                          PassLog &log, unsigned &letters) {
  const SpecialCount c = count_specials(p, llen);
  r.survey.binlen += c.high;
  letters += c.letters;
  if (!c.reshapes) {
    if (s.has(PieceScan::RARE)) survey_searches(r, p, llen, s, log);
  } else {
    unsigned char text[kSurveyLimit + kPieceReadPast];
    const size_t n = render_bytes(p, llen, text);
    memset(text + n, 0, kPieceReadPast);  // the scan reads past the text
    survey_searches(r, text, n, scan_piece_plain(text, n), log);
  }
  return llen - c.extra;
}

// One piece, as the walk found it at p. The statistics of a line that
// lacks the rare bytes come from the walk alone.
inline void survey_piece(Run &r, const unsigned char *p, const PieceScan &found, PassLog &log,
                         PieceForm form = PieceForm::BYTES) {
  SurveyStats &st = r.survey;
  PieceScan cut;
  const PieceScan &s = found.has(PieceScan::MARKS) && cut_at_nul(r, p, found, cut, form) ? cut : found;
  size_t llen = s.has(PieceScan::LF) ? s.len - 1 : s.len;
  if (llen > 0 && p[llen - 1] == '\r')   // as most lines end
    do llen--;
    while (llen > 0 && p[llen - 1] == '\r');
  r.linecnt++;
  unsigned letters = s.letters;
  size_t chars = llen;
  if (form == PieceForm::UTF8 && s.has(PieceScan::HIGH)) {
    chars = survey_utf8_text(r, p, llen, s, log, letters);
  } else {
    if (s.has(PieceScan::RARE)) survey_searches(r, p, llen, s, log);
    if (s.has(PieceScan::HIGH)) count_high(st, p, llen, letters);
    if (form == PieceForm::RENDERED) chars = static_cast<size_t>(r.u->chars_before(static_cast<int>(llen)));
  }
  st.alphalen += letters;
  st.totlen += static_cast<int64_t>(chars);
  if (is_short_line(chars, st.lastlen, st.lastblen, st.laststart)) st.shortline++;
  if (llen > 0 && p[llen - 1] <= 32) st.cnt_spacend++;
  if (chars > kLongLine) st.longline++;
  if (chars > kVeryLongLine) st.verylongline++;

  st.lastblen = st.lastlen;
  st.lastlen = static_cast<unsigned>(chars);
  st.laststart = llen > 0 ? static_cast<char>(p[0]) : '\0';
  log.shape(r.linecnt, chars, st.laststart);
}

// Whether one of the bytes that the bit words cover is 128 or more.
bool any_high(const BlockBits *bits, size_t blocks) {
  uint64_t high = 0;
  for (size_t k = 0; k < blocks; k++) high |= bits[k].high;
  return high != 0;
}

// Feeds the bytes taken to the check of UTF-8, unless they are plain
// ASCII and no sequence is open, or the file already failed it.
void check_utf8(Utf8Check *check, const unsigned char *p, size_t n, bool high) {
  if (check != nullptr && !check->failed() && (high || check->inside())) check->feed(p, n);
}

// What a batch walk of the first pass works in: the bit words of a
// batch's blocks, the lines read off them, and a piece gathered apart.
// 72 KB, too much for a small stack: it is made once for each walk.
constexpr size_t kBatch = 4096;
struct BatchBuffers {
  BlockBits bits[kBatch / 64];
  PieceScan lines[kBatch];
  unsigned char piece[kSurveyLimit + kPieceReadPast] = {};
};

// The lines of an 8-bit file are taken where they lie in the file's
// buffer, a batch at a time, read off the bit words of their bytes. A
// piece too long for that, or one that runs on into the next block, is
// walked on its own; only the latter is first gathered into a buffer of
// its own. check, when given, learns whether the bytes are UTF-8.
void survey_bytes(Run &r, InFile &f, PassLog &log, Utf8Check *check) {
  constexpr size_t kPiece = kSurveyLimit - 1;
  static_assert(kPiece <= kPieceScanMax && InFile::kReadPast >= kPieceReadPast);
  static_assert(InFile::kReadPast >= 63 + kBlockReadPast);
  const PieceScanner scan;
  const BlockBitsMaker block_bits;
  const auto buffers = std::make_unique<BatchBuffers>();
  BlockBits *const bits = buffers->bits;
  PieceScan *const lines = buffers->lines;
  unsigned char *const joined = buffers->piece;
  for (size_t avail; (avail = f.available()) > 0;) {
    const unsigned char *p = f.peek();
    const size_t n = avail < kBatch ? avail : kBatch;
    block_bits(p, (n + 63) / 64, bits);
    size_t used;
    const size_t count = lines_of_blocks(n, bits, kPiece, lines, &used);
    r.survey.alphalen += letters_before(bits, used);
    if (check != nullptr) check_utf8(check, p, used, any_high(bits, (n + 63) / 64));
    for (size_t k = 0; k < count; k++) {
      survey_piece(r, p, lines[k], log);
      p += lines[k].len;
    }
    f.skip(used);
    if (count > 0) continue;
    const PieceScan s = scan(p, avail < kPiece ? avail : kPiece);
    if (piece_is_whole(s, avail, kPiece)) {
      f.skip(s.len);
      check_utf8(check, p, s.len, s.has(PieceScan::HIGH));
      survey_piece(r, p, s, log);
    } else {
      const int len = fgetline(reinterpret_cast<char *>(joined), kSurveyLimit, f);
      const PieceScan js = scan(joined, static_cast<size_t>(len));
      check_utf8(check, joined, js.len, js.has(PieceScan::HIGH));
      survey_piece(r, joined, js, log);
    }
  }
}

// The lines of a UTF-8 file are taken as those of an 8-bit one, but for
// the characters that are not ASCII: a line with none is its own
// rendering; a line with some is counted as its rendering would be. A
// piece that the batches do not take whole is read as characters.
void survey_chars(Run &r, InFile &f, PassLog &log) {
  constexpr size_t kPiece = kSurveyLimit - 1;
  const PieceScanner scan;
  const BlockBitsMaker block_bits;
  static_assert(kPieceReadPast >= Utf8Line::kWritePast + 1);
  const auto buffers = std::make_unique<BatchBuffers>();
  BlockBits *const bits = buffers->bits;
  PieceScan *const lines = buffers->lines;
  unsigned char *const piece = buffers->piece;
  for (size_t avail; (avail = f.available()) > 0;) {
    const unsigned char *p = f.peek();
    const size_t n = avail < kBatch ? avail : kBatch;
    block_bits(p, (n + 63) / 64, bits);
    size_t used;
    const size_t count = lines_of_blocks(n, bits, kPiece, lines, &used);
    r.survey.alphalen += letters_before(bits, used);
    for (size_t k = 0; k < count; k++) {
      survey_piece(r, p, lines[k], log, PieceForm::UTF8);
      p += lines[k].len;
    }
    f.skip(used);
    if (count > 0) continue;
    const int len = fgetline_utf8(reinterpret_cast<char *>(piece), kSurveyLimit, f, *r.u);
    survey_piece(r, piece, scan(piece, static_cast<size_t>(len)), log, PieceForm::RENDERED);
  }
}

// Starts the first pass again from the file's first byte.
bool restart(Run &r, InFile &f) {
  r.survey = SurveyStats{};
  r.linecnt = 0;
  return f.rewind();
}

}  // namespace

namespace {

// A large file is read in parts at once, by threads of their own: each
// part begins after a line feed, where a pass over the whole file would
// begin a line afresh. What a part finds is then added up in their order;
// only its markers and its first two lines depend on the parts before it.
struct Part {
  Run run;
  InFile file;
  PassLog log;
  Utf8Check check;
  bool ok = false;
};
constexpr int kMaxParts = 8;

// The place just after the first line feed at or after place at; -1 when
// none follows.
int64_t after_line_feed(const InFile &f, int64_t at) {
  auto look = std::make_unique<InFile>();
  if (!look->share(f, at, INT64_MAX)) return -1;
  for (size_t avail; (avail = look->available()) > 0; at += static_cast<int64_t>(avail), look->skip(avail)) {
    const auto *lf = static_cast<const unsigned char *>(memchr(look->peek(), '\n', avail));
    if (lf != nullptr) return at + (lf - look->peek()) + 1;
  }
  return -1;
}

// Where the parts of f from place begin on start: up to parts of them, of
// min_part bytes or more. Returns how many there are; start[count] is the
// end.
int part_starts(const InFile &f, int64_t begin, int parts, int64_t min_part, int64_t *start) {
  const int64_t size = f.size();
  if (size < 0 || min_part < 1) return 1;
  const int64_t most = (size - begin) / min_part;
  if (parts > most) parts = static_cast<int>(most);
  int n = 0;
  start[n++] = begin;
  for (int k = 1; k < parts; k++) {
    const int64_t s = after_line_feed(f, begin + (size - begin) * k / parts);
    if (s < 0 || s >= size) break;
    if (s > start[n - 1]) start[n++] = s;
  }
  start[n] = INT64_MAX;  // the last part reads to the end, wherever it is then
  return n;
}

void survey_part(Part &p, bool chars, bool check) {
  if (chars)
    survey_chars(p.run, p.file, p.log);
  else
    survey_bytes(p.run, p.file, p.log, check ? &p.check : nullptr);
  p.ok = !p.file.error() && !p.log.overflowed();
}

// The statistics that are sums over the lines.
constexpr int64_t SurveyStats::*kSums[] = {
    &SurveyStats::totlen,   &SurveyStats::binlen,          &SurveyStats::alphalen,            &SurveyStats::shortline,
    &SurveyStats::longline, &SurveyStats::verylongline,    &SurveyStats::dotcomma,            &SurveyStats::spacedash,
    &SurveyStats::LX_space_emdash, &SurveyStats::non_LX_space_emdash, &SurveyStats::cnt_spacend, &SurveyStats::nulhidden};

// Adds up the parts' findings in their order into st, the first two lines
// of each judged with the two lines before them, and applies their markers.
void add_up(Run &r, std::unique_ptr<Part> *part, int n, SurveyNotes &notes) {
  SurveyStats &st = r.survey;
  int64_t lines = 0;
  unsigned lastlen = 0, lastblen = 0;
  char laststart = ' ';
  for (int k = 0; k < n; k++) {
    const SurveyStats &ps = part[k]->run.survey;
    const int64_t count = part[k]->run.linecnt;
    for (int64_t SurveyStats::*sum : kSums) st.*sum += ps.*sum;
    for (int i = 0; i < 2 && i < count; i++) {
      const PassLog::Shape &line = part[k]->log.first(i);
      if (is_short_line(line.chars, lastlen, lastblen, laststart)) st.shortline++;
      lastblen = lastlen;
      lastlen = static_cast<unsigned>(line.chars);
      laststart = line.start;
    }
    if (count > 2) {
      lastlen = ps.lastlen;
      lastblen = ps.lastblen;
      laststart = ps.laststart;
    }
    part[k]->log.replay(st, lines, notes);
    lines += count;
  }
  st.lastlen = lastlen;
  st.lastblen = lastblen;
  st.laststart = laststart;
  r.linecnt = lines;
}

// The first pass over f from place begin on, in parts at once: the bytes
// of an 8-bit file, or (chars) the characters of a UTF-8 one. Returns
// false, r untouched, when the file is too small for parts, or a part
// could not be read or holds too many markers: the pass is then made
// over the whole file. *utf8 tells whether the bytes are UTF-8.
bool survey_in_parts(Run &r, const InFile &f, int64_t begin, bool chars, SurveyNotes &notes, bool *utf8) {
  int64_t start[kMaxParts + 1];
  const int n = part_starts(f, begin, r.opt.parts < kMaxParts ? r.opt.parts : kMaxParts, r.opt.min_part, start);
  if (n < 2) return false;
  std::unique_ptr<Part> part[kMaxParts];
  for (int k = 0; k < n; k++) {
    part[k] = std::make_unique<Part>();
    if (!part[k]->file.share(f, start[k], start[k + 1])) return false;
  }
  std::thread thread[kMaxParts];
  for (int k = 1; k < n; k++) {
    if (!kThreads) {
      survey_part(*part[k], chars, utf8 != nullptr);  // a build without threads reads it here
      continue;
    }
    try {
      thread[k] = std::thread(survey_part, std::ref(*part[k]), chars, utf8 != nullptr);
    } catch (const std::system_error &) {
      survey_part(*part[k], chars, utf8 != nullptr);  // no thread: read it here
    }
  }
  survey_part(*part[0], chars, utf8 != nullptr);
  bool ok = true;
  for (int k = 0; k < n; k++) {
    if (thread[k].joinable()) thread[k].join();
    ok = ok && part[k]->ok;
  }
  if (!ok) return false;
  add_up(r, part, n, notes);
  if (utf8 != nullptr) {
    bool valid = true, multibyte = false;
    for (int k = 0; k < n; k++) {
      valid = valid && part[k]->check.valid();
      multibyte = multibyte || part[k]->check.multibyte();
    }
    *utf8 = valid && multibyte;
  }
  return true;
}

}  // namespace

// A file is read as UTF-8 when it begins with a byte order mark, or when
// all its bytes are valid UTF-8 and some character takes more than one.
// That is known only at its end: the 8-bit reading holds its findings back
// until then, and a UTF-8 file is read again.
bool survey_lines(Run &r, InFile &f) {
  r.utf8 = skip_byte_order_mark(f);
  const int64_t begin = r.utf8 ? 3 : 0;  // after the byte order mark
  if (!r.utf8) {
    SurveyNotes held(nullptr);
    if (!survey_in_parts(r, f, begin, false, held, &r.utf8)) {
      Utf8Check check;
      PassLog log(&held);
      survey_bytes(r, f, log, &check);
      if (f.error()) return true;
      r.utf8 = check.valid() && check.multibyte();
    }
    if (!r.utf8) {
      if (!held.overflowed()) {
        held.report_held(r);
        return true;
      }
      SurveyNotes live(&r);  // too many to hold: read the file once more
      if (!restart(r, f)) return false;
      PassLog log(&live);
      survey_bytes(r, f, log, nullptr);
      return true;
    }
    if (!restart(r, f)) return false;
  }
  report_note(r, NOTE_READ_AS_UTF8);
  SurveyNotes live(&r);
  skip_byte_order_mark(f);
  if (survey_in_parts(r, f, begin, true, live, nullptr)) return true;
  PassLog log(&live);
  survey_chars(r, f, log);
  return true;
}

bool survey_verdict(Run &r) {
  SurveyStats &st = r.survey;
  const int64_t lines = r.linecnt;

  if (st.cnt_spacend > 0) report_note(r, NOTE_SPACE_AT_END, st.cnt_spacend);

  st.warn_dotcomma = 1;
  if (st.dotcomma > 5) {
    st.warn_dotcomma = 0;
    report_note(r, NOTE_DOT_COMMA, st.dotcomma);
  }
  st.warn_short = 1;
  if (st.shortline > 50 || st.shortline * 10 > lines) {
    st.warn_short = 0;
    report_note(r, NOTE_SHORT_LINES, st.shortline);
  }
  st.warn_long = 1;
  if (st.longline > 50 || st.longline * 10 > lines) {
    st.warn_long = 0;
    report_note(r, NOTE_LONG_LINES, st.longline);
  }
  if (st.verylongline > 0) report_note(r, NOTE_VERY_LONG, st.verylongline);

  st.warn_dash = 1;
  if (st.spacedash + st.non_LX_space_emdash > st.LX_space_emdash) {
    st.warn_dash = 0;
    report_note(r, NOTE_SPACED_DASHES, st.spacedash + st.non_LX_space_emdash);
  }

  st.warn_bin = 1;
  if (st.binlen * 4 > st.totlen) {
    report_note(r, NOTE_NOT_ASCII);
    return false;
  }
  // Bytes hidden behind NULs are no letters: a file of machine code, whose
  // lines its NUL bytes cut short, is not taken for text.
  if (st.alphalen * 4 < st.totlen + st.nulhidden) {
    report_note(r, NOTE_NOT_TEXT);
    return false;
  }
  if (st.binlen * 100 > st.totlen || st.binlen > 200) {
    report_note(r, NOTE_FOREIGN);
    st.warn_bin = 0;
  }

  if (st.firstline != 0 && st.footerline != 0)
    report_note(r, NOTE_HEADER_AND_FOOTER);
  else if (st.firstline != 0)
    report_note(r, NOTE_HEADER_NO_FOOTER);
  r.listener->surveyed();

  if (r.opt.verbose) {
    st.warn_bin = st.warn_short = st.warn_dotcomma = st.warn_long = st.warn_dash = 1;
    report_note(r, NOTE_VERBOSE_ON);
  }
  return true;
}

void survey_textstart(Run &r) {
  SurveyStats &st = r.survey;
  if (st.footerline > 0 && st.firstline > 0 && st.footerline > st.firstline &&
      st.footerline - st.firstline < 100) {
    report_note(r, NOTE_NO_TEXT_START);
    st.firstline = 0;
    st.footerline = 0;
  }
}

}  // namespace scrutext

#include "survey/survey.h"

#include <cstring>

#include "core/messages.h"
#include "input/charclass.h"
#include "input/linereader.h"
#include "input/asciirun.h"
#include "input/render.h"
#include "input/utf8decode.h"
#include "input/utf8line.h"
#include "survey/blockbits.h"
#include "survey/piecescan.h"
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

void survey_markers(Run &r, char *line, size_t llen, SurveyNotes &notes) {
  ChkState &st = r.st;
  if (is_smallprint_marker(line, llen)) {
    if (st.spline != 0) notes.add(kDuplicateHeader);
    st.spline = r.linecnt + 1;
  }
  if (is_start_marker(line)) {
    if (st.nspline != 0) notes.add(kDuplicateHeader);
    st.nspline = r.linecnt + 1;
  }
  if ((st.spline != 0 || st.nspline != 0) && may_be_footer(line)) {
    lowerit(line);
    if (is_footer(line)) {
      if (st.footerline == 0)
        st.footerline = r.linecnt;
      else if (st.nspline == 0)
        notes.add(kDuplicateFooter);
    }
  }
  if (st.spline != 0) st.firstline = st.spline;
  if (st.nspline != 0) st.firstline = st.nspline;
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
void count_dashes(ChkState &st, const unsigned char *text, size_t llen) {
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
// header marker was seen, a j.
bool may_hold_markers(const ChkState &st, const unsigned char *text, size_t llen) {
  if (memchr(text, '*', llen) != nullptr) return true;
  return (st.spline != 0 || st.nspline != 0) &&
         (memchr(text, 'j', llen) != nullptr || memchr(text, 'J', llen) != nullptr);
}

// A line with one of the rare bytes goes through the searches for ".,",
// the dashes and (on a terminated copy in aline) the markers and footer. (Kept out of line, like the other rare
// paths, so that the common path stays short.)
[[gnu::noinline]] void survey_searches(Run &r, const unsigned char *text, size_t llen, const PieceScan &s,
                                       SurveyNotes &notes) {
  ChkState &st = r.st;
  if (s.has(PieceScan::STOP_COMMA) && has_stop_comma(text, llen)) st.dotcomma++;
  if (s.has(PieceScan::DASH)) count_dashes(st, text, llen);
  if (!s.has(PieceScan::MARKS) || !may_hold_markers(st, text, llen)) return;
  char *line = r.aline;
  memcpy(line, text, llen);
  line[llen] = '\0';
  survey_markers(r, line, llen, notes);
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
  ChkState &st = r.st;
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
[[gnu::noinline]] void count_high(ChkState &st, const unsigned char *line, size_t llen, unsigned &letters) {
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
                                          SurveyNotes &notes, unsigned &letters) {
  const SpecialCount c = count_specials(p, llen);
  r.st.binlen += c.high;
  letters += c.letters;
  if (!c.reshapes) {
    if (s.has(PieceScan::RARE)) survey_searches(r, p, llen, s, notes);
  } else {
    unsigned char text[kSurveyLimit + kPieceReadPast];
    const size_t n = render_bytes(p, llen, text);
    memset(text + n, 0, kPieceReadPast);  // the scan reads past the text
    survey_searches(r, text, n, scan_piece_plain(text, n), notes);
  }
  return llen - c.extra;
}

// One piece, as the walk found it at p. The statistics of a line that
// lacks the rare bytes come from the walk alone.
inline void survey_piece(Run &r, const unsigned char *p, const PieceScan &found, SurveyNotes &notes,
                         PieceForm form = PieceForm::BYTES) {
  ChkState &st = r.st;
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
    chars = survey_utf8_text(r, p, llen, s, notes, letters);
  } else {
    if (s.has(PieceScan::RARE)) survey_searches(r, p, llen, s, notes);
    if (s.has(PieceScan::HIGH)) count_high(st, p, llen, letters);
    if (form == PieceForm::RENDERED) chars = static_cast<size_t>(r.u->chars_before(static_cast<int>(llen)));
  }
  st.alphalen += letters;
  st.totlen += static_cast<int64_t>(chars);
  if (chars > 2 && st.lastlen > 2 && st.lastlen < 55 && st.lastblen > 55 && st.laststart != ' ')
    st.shortline++;
  if (llen > 0 && p[llen - 1] <= 32) st.cnt_spacend++;
  if (chars > 75) st.longline++;
  if (chars > 80) st.verylongline++;

  st.lastblen = st.lastlen;
  st.lastlen = static_cast<unsigned>(chars);
  st.laststart = llen > 0 ? static_cast<char>(p[0]) : '\0';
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

// The lines of an 8-bit file are taken where they lie in the file's
// buffer, a batch at a time, read off the bit words of their bytes. A
// piece too long for that, or one that runs on into the next block, is
// walked on its own; only the latter is first gathered into a buffer of
// its own. check, when given, learns whether the bytes are UTF-8.
void survey_bytes(Run &r, InFile &f, SurveyNotes &notes, Utf8Check *check) {
  constexpr size_t kPiece = kSurveyLimit - 1;
  constexpr size_t kBatch = 4096;
  static_assert(kPiece <= kPieceScanMax && InFile::kReadPast >= kPieceReadPast);
  static_assert(InFile::kReadPast >= 63 + kBlockReadPast);
  const PieceScanner scan;
  const BlockBitsMaker block_bits;
  BlockBits bits[kBatch / 64];
  PieceScan lines[kBatch];
  unsigned char joined[kSurveyLimit + kPieceReadPast] = {};
  for (size_t avail; (avail = f.available()) > 0;) {
    const unsigned char *p = f.peek();
    const size_t n = avail < kBatch ? avail : kBatch;
    block_bits(p, (n + 63) / 64, bits);
    size_t used;
    const size_t count = lines_of_blocks(n, bits, kPiece, lines, &used);
    r.st.alphalen += letters_before(bits, used);
    if (check != nullptr) check_utf8(check, p, used, any_high(bits, (n + 63) / 64));
    for (size_t k = 0; k < count; k++) {
      survey_piece(r, p, lines[k], notes);
      p += lines[k].len;
    }
    f.skip(used);
    if (count > 0) continue;
    const PieceScan s = scan(p, avail < kPiece ? avail : kPiece);
    if (piece_is_whole(s, avail, kPiece)) {
      f.skip(s.len);
      check_utf8(check, p, s.len, s.has(PieceScan::HIGH));
      survey_piece(r, p, s, notes);
    } else {
      const int len = fgetline(reinterpret_cast<char *>(joined), kSurveyLimit, f);
      const PieceScan js = scan(joined, static_cast<size_t>(len));
      check_utf8(check, joined, js.len, js.has(PieceScan::HIGH));
      survey_piece(r, joined, js, notes);
    }
  }
}

// The lines of a UTF-8 file are taken as those of an 8-bit one, but for
// the characters that are not ASCII: a line with none is its own
// rendering; a line with some is counted as its rendering would be. A
// piece that the batches do not take whole is read as characters.
void survey_chars(Run &r, InFile &f, SurveyNotes &notes) {
  constexpr size_t kPiece = kSurveyLimit - 1;
  constexpr size_t kBatch = 4096;
  const PieceScanner scan;
  const BlockBitsMaker block_bits;
  BlockBits bits[kBatch / 64];
  PieceScan lines[kBatch];
  static_assert(kPieceReadPast >= Utf8Line::kWritePast + 1);
  unsigned char piece[kSurveyLimit + kPieceReadPast] = {};
  for (size_t avail; (avail = f.available()) > 0;) {
    const unsigned char *p = f.peek();
    const size_t n = avail < kBatch ? avail : kBatch;
    block_bits(p, (n + 63) / 64, bits);
    size_t used;
    const size_t count = lines_of_blocks(n, bits, kPiece, lines, &used);
    r.st.alphalen += letters_before(bits, used);
    for (size_t k = 0; k < count; k++) {
      survey_piece(r, p, lines[k], notes, PieceForm::UTF8);
      p += lines[k].len;
    }
    f.skip(used);
    if (count > 0) continue;
    const int len = fgetline_utf8(reinterpret_cast<char *>(piece), kSurveyLimit, f, *r.u);
    survey_piece(r, piece, scan(piece, static_cast<size_t>(len)), notes, PieceForm::RENDERED);
  }
}

// Starts the first pass again from the file's first byte.
bool restart(Run &r, InFile &f) {
  r.st = ChkState{};
  r.linecnt = 0;
  return f.rewind();
}

}  // namespace

// A file is read as UTF-8 when it begins with a byte order mark, or when
// all its bytes are valid UTF-8 and some character takes more than one.
// That is known only at its end: the 8-bit reading holds its findings back
// until then, and a UTF-8 file is read again.
bool survey_lines(Run &r, InFile &f) {
  r.utf8 = skip_byte_order_mark(f);
  if (!r.utf8) {
    SurveyNotes held(nullptr);
    Utf8Check check;
    survey_bytes(r, f, held, &check);
    if (f.error()) return true;
    r.utf8 = check.valid() && check.multibyte();
    if (!r.utf8) {
      if (!held.overflowed()) {
        held.write(*r.out);
        return true;
      }
      SurveyNotes live(r.out);  // too many to hold: read the file once more
      if (!restart(r, f)) return false;
      survey_bytes(r, f, live, nullptr);
      return true;
    }
    if (!restart(r, f)) return false;
  }
  r.out->puts(kReadAsUtf8);
  SurveyNotes live(r.out);
  skip_byte_order_mark(f);
  survey_chars(r, f, live);
  return true;
}


bool survey_verdict(Run &r) {
  ChkState &st = r.st;
  Output &out = *r.out;
  const int64_t lines = r.linecnt;

  if (st.cnt_spacend > 0) out.printf(kWarnSpaceAtEnd, st.cnt_spacend);

  st.warn_dotcomma = 1;
  if (st.dotcomma > 5) {
    st.warn_dotcomma = 0;
    out.printf(kWarnDotComma, st.dotcomma);
  }
  st.warn_short = 1;
  if (st.shortline > 50 || st.shortline * 10 > lines) {
    st.warn_short = 0;
    out.printf(kWarnShortLines, st.shortline);
  }
  st.warn_long = 1;
  if (st.longline > 50 || st.longline * 10 > lines) {
    st.warn_long = 0;
    out.printf(kWarnLongLines, st.longline);
  }
  if (st.verylongline > 0) out.printf(kWarnVeryLong, st.verylongline);

  st.warn_dash = 1;
  if (st.spacedash + st.non_LX_space_emdash > st.LX_space_emdash) {
    st.warn_dash = 0;
    out.printf(kWarnSpacedDashes, st.spacedash + st.non_LX_space_emdash);
  }

  st.warn_bin = 1;
  if (st.binlen * 4 > st.totlen) {
    out.puts(kRefuseNotAscii);
    return false;
  }
  // Bytes hidden behind NULs are no letters: a file of machine code, whose
  // lines its NUL bytes cut short, is not taken for text.
  if (st.alphalen * 4 < st.totlen + st.nulhidden) {
    out.puts(kRefuseNotText);
    return false;
  }
  if (st.binlen * 100 > st.totlen || st.binlen > 200) {
    out.puts(kWarnForeign);
    st.warn_bin = 0;
  }

  if (st.firstline != 0 && st.footerline != 0)
    out.puts(kHeaderAndFooter);
  else if (st.firstline != 0)
    out.puts(kHeaderNoFooter);
  out.putc('\n');

  if (r.flag(SW_V)) {
    st.warn_bin = st.warn_short = st.warn_dotcomma = st.warn_long = st.warn_dash = 1;
    out.puts(kVerboseOn);
  }
  return true;
}

void survey_textstart(Run &r) {
  ChkState &st = r.st;
  if (st.footerline > 0 && st.firstline > 0 && st.footerline > st.firstline &&
      st.footerline - st.firstline < 100) {
    r.out->puts(kNoTextStart);
    st.firstline = 0;
    st.footerline = 0;
  }
}

}  // namespace scrutext

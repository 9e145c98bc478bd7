// The shared state of one run: the switch table, the query counters, the
// line buffers and the per-file checking state that every check reads.
#pragma once

#include <cstdint>

#include "core/events.h"
#include "core/messages.h"
#include "core/options.h"
#include "input/linebits.h"
#include "input/lineends.h"
#include "input/utf8line.h"

namespace scrutext {

inline constexpr int kLineMax = 2047;      // characters the checking pass keeps of a line
inline constexpr int kLineBuf = kLineMax + 1;
static_assert(kLineMax <= LineBits::kMaxLen);
inline constexpr int kRawBuf = Utf8Line::kRawMax + 1;  // the bytes of a UTF-8 line, terminated
static_assert(kLineMax <= Utf8Line::kMaxChars);
inline constexpr int kLineReadAhead = 16;  // bytes past a line's end that the scans may read
inline constexpr int kWordMax = 50;        // characters of one word
inline constexpr int kParaStartMax = 79;   // characters of a paragraph's first line kept for echo
inline constexpr int kQwordCount = 40;     // entries of the queried-word memory
inline constexpr int kQwordLen = 10;       // bytes of one entry, terminator included

// What the first pass finds of a file: where its header and footer lie,
// what its lines are made of, and which kinds of query it reports. The
// first pass writes it; the checking pass only reads it.
struct SurveyStats {
  // Header and footer.
  int64_t spline = 0, nspline = 0, firstline = 0, footerline = 0;

  // Statistics.
  int64_t totlen = 0, binlen = 0, alphalen = 0;
  int64_t shortline = 0, longline = 0, verylongline = 0;
  int64_t dotcomma = 0, spacedash = 0, LX_space_emdash = 0, non_LX_space_emdash = 0;
  int64_t cnt_spacend = 0;
  int64_t nulhidden = 0;  // bytes from a line's first NUL to its end

  // Suppression flags: 1 when the kind of query is reported for this file.
  int warn_bin = 0, warn_short = 0, warn_long = 0, warn_dash = 0, warn_dotcomma = 0;

  // The shape of the lines before, for the count of short lines.
  unsigned lastlen = 0, lastblen = 0;
  char laststart = ' ';
};

// Everything one run of the program holds. It points into itself, and is
// never copied.
struct Run {
  Run() = default;
  Run(const Run &) = delete;
  Run &operator=(const Run &) = delete;

  Options opt;
  int64_t counters[kCounterCount] = {};

  int64_t linecnt = 0;
  int64_t checked_linecnt = 0;

  // The current line and the previous checked one take turns in these
  // buffers, so that a checked line becomes the previous one uncopied;
  // each has room to read ahead of its last word.
  char linebuf[2][kLineBuf + kLineReadAhead] = {};
  char *aline = linebuf[0];
  int alen = 0;                    // text length of aline (up to its first NUL)
  LineBits bits;                   // where aline's characters of interest stand
  LineEnds ends;                   // aline's irregular line ends
  char *prevline = linebuf[1];     // its text ends at its first NUL
  int prevlen = 0;
  uint8_t word_hint = 0;           // what helpers reading ahead found in aline's words (0: nothing)

  // A UTF-8 file is checked as its 8-bit rendering: aline holds the
  // rendering, u the line's own bytes and where its characters stand.
  bool utf8 = false;
  Utf8Line lines[2];
  Utf8Line *u = &lines[0];         // aline's own bytes and places
  Utf8Line *prevu = &lines[1];     // prevline's
  const char *prevraw = "";        // prevline's own bytes, up to its text's end
  int achars = 0;                  // characters of aline's text: its length for the line checks
  int prevchars = 0;

  // The value of the character at place k of aline: its byte, or in a
  // UTF-8 file its code point.
  uint32_t char_value(int k) const {
    return utf8 ? u->code_point(u->char_at(k)) : static_cast<unsigned char>(aline[k]);
  }

  // Where the line in aline and the line read before it stand in the
  // source: the byte offset of each one's first byte and of the end of its
  // text, before its line end. A query gives those of its line.
  int64_t line_begin = 0, line_end = 0;
  int64_t prev_begin = -1, prev_end = -1;

  SurveyStats survey;
  bool empty_line = true;          // aline holds no more than " -.*"

  Listener *listener = nullptr;    // hears every query, finding and note

};

}  // namespace scrutext

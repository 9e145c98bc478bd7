// Reading the lines of a UTF-8 e-text: each line's own bytes, its 8-bit
// rendering (which the checks read), and where each of its characters
// stands in both, so that a query can name the character's column and
// quote the file's own text.
#pragma once

#include <cstdint>

#include "input/infile.h"
#include "input/lineends.h"
#include "input/render.h"

namespace scrutext {

class Utf8Line {
 public:
  static constexpr int kMaxChars = LineEnds::kMaxChars;
  static constexpr int kRawMax = 4 * kMaxChars;
  // Bytes past the end of raw() and of a rendering that the readers may
  // write: they copy sixteen bytes at a time.
  static constexpr int kWritePast = 16;

  // A character that is not ASCII. Between two of them, and before the
  // first, every character is an ASCII byte, one place in raw() and one
  // in the rendering: the specials alone tell where every character is.
  struct Special {
    int32_t chr;    // its index among the line's characters
    int32_t place;  // where its rendering begins
    int32_t raw;    // where its bytes begin in raw()
    uint32_t cp;    // its code point (a byte's value when it is no valid UTF-8)
    uint8_t rlen;   // bytes of its rendering
    uint8_t blen;   // bytes in the file
  };

  void clear() { rawlen_ = chars_ = rendered_ = nspecial_ = 0; }

  const char *raw() const { return raw_; }
  int rawlen() const { return rawlen_; }
  int chars() const { return chars_; }
  int rendered() const { return rendered_; }
  int specials() const { return nspecial_; }
  const Special &special(int i) const { return special_[i]; }
  // The first character that is not ASCII; chars() when there is none.
  int first_special() const { return nspecial_ > 0 ? special_[0].chr : chars_; }

  // The character whose rendering holds rendered place k (k < rendered()).
  int char_at(int k) const;
  // The characters whose renderings begin before rendered place k; past
  // the end, each place counts as one more character.
  int chars_before(int k) const {
    if (k <= 0) return 0;
    if (k >= rendered_) return chars_ + (k - rendered_);  // a whole line, most often
    return char_at(k - 1) + 1;
  }
  // Where character c begins in raw() and in the rendering; c == chars()
  // gives their lengths.
  int raw_at(int c) const;
  int place_of(int c) const;
  uint32_t code_point(int c) const;

  // Building a line: a run of n ASCII bytes, or one other character; its
  // rendering goes to aline, at rendered().
  void add_ascii(const unsigned char *p, int n, char *aline);
  void add_char(const U8Char &c, const unsigned char *bytes, const Rendering &rd, char *aline);
  // Ends the line: terminates raw().
  void finish() { raw_[rawlen_] = '\0'; }

  // The reader's own: copies the ASCII run at p (at most lim bytes) to
  // raw() and to aline, at their ends, and returns its length.
  int take_ascii_run(const unsigned char *p, int lim, char *aline);

 private:
  // The last special at or before character c, or at or before place k;
  // -1 when there is none.
  int special_by_char(int c) const;
  int special_by_place(int k) const;

  char raw_[kRawMax + kWritePast + 1] = {};
  int rawlen_ = 0, chars_ = 0, rendered_ = 0;
  int nspecial_ = 0;
  Special special_[kMaxChars] = {};
};

// Reads the next line of a UTF-8 text as flgets reads an 8-bit one: the
// rendering into aline, without CRs or line feed, cut before the first
// character whose rendering would take it past maxlen bytes (maxlen at
// most Utf8Line::kMaxChars); the line's own bytes and its places into u;
// its irregular line ends into ends. *stored receives the rendering's
// length, *text its length up to the first NUL. aline must hold maxlen +
// Utf8Line::kWritePast + 1 bytes. Returns aline, or nullptr when end of
// file came before any byte.
char *flgets_utf8(char *aline, int maxlen, InFile &f, Utf8Line &u, LineEnds &ends, int *stored, int *text);

// Reads a piece of a UTF-8 text for the first pass, as fgetline reads an
// 8-bit one: the rendering of its characters up to and including the next
// line feed, CRs kept, at most limit - 1 bytes, into buf (terminated; it
// holds limit + Utf8Line::kWritePast bytes); its places into u. Returns
// the rendering's length; 0 at end of file.
int fgetline_utf8(char *buf, int limit, InFile &f, Utf8Line &u);

// Takes the byte order mark at the start of f, if there is one.
bool skip_byte_order_mark(InFile &f);

}  // namespace scrutext

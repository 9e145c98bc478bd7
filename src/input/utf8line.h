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

  void clear() { rawlen_ = chars_ = rendered_ = plain_ = 0; }

  const char *raw() const { return raw_; }
  int rawlen() const { return rawlen_; }
  int chars() const { return chars_; }
  int rendered() const { return rendered_; }
  // Whether every character is ASCII: then the rendering is the line.
  bool plain() const { return plain_ == chars_; }

  // The character whose rendering holds rendered place k (k < rendered()).
  int char_at(int k) const { return k < plain_ ? k : ci_[k]; }
  // The characters whose renderings begin before rendered place k; past
  // the end, each place counts as one more character.
  int chars_before(int k) const {
    if (k <= plain_) return k;
    if (k > rendered_) return chars_ + (k - rendered_);
    return ci_[k - 1] + 1;
  }
  // Where character c begins in raw(); c == chars() gives rawlen().
  int raw_at(int c) const { return c < plain_ ? c : charoff_[c]; }
  // Where character c's rendering begins; c == chars() gives rendered().
  int place_of(int c) const { return c < plain_ ? c : rp_[c]; }
  uint32_t code_point(int c) const { return c < plain_ ? static_cast<unsigned char>(raw_[c]) : cp_[c]; }
  // The first character that is not ASCII; chars() when there is none.
  int first_special() const { return plain_; }

  // Building a line: a run of ASCII bytes, or one character; its rendering
  // goes to aline, at rendered().
  void add_ascii(const unsigned char *p, int n, char *aline);
  void add_char(const U8Char &c, const unsigned char *bytes, const Rendering &rd, char *aline);
  // Ends the line: terminates raw().
  void finish();

 private:
  char raw_[kRawMax + 1] = {};
  int rawlen_ = 0, chars_ = 0, rendered_ = 0;
  int plain_ = 0;                        // the characters before it are ASCII, at their own places
  uint16_t ci_[kMaxChars + 1] = {};      // from plain_ on: rendered place -> character
  int32_t charoff_[kMaxChars + 1] = {};  // from plain_ on: character -> place in raw_
  uint32_t cp_[kMaxChars] = {};          // from plain_ on: character -> code point
  uint16_t rp_[kMaxChars + 1] = {};      // from plain_ on: character -> rendered place
};

// Reads the next line of a UTF-8 text as flgets reads an 8-bit one: the
// rendering into aline, without CRs or line feed, cut before the first
// character whose rendering would take it past maxlen bytes (maxlen at
// most Utf8Line::kMaxChars); the line's own bytes and its places into u;
// its irregular line ends into ends. *stored receives the rendering's
// length, *text its length up to the first NUL. aline must hold maxlen + 1
// bytes. Returns aline, or nullptr when end of file came before any byte.
char *flgets_utf8(char *aline, int maxlen, InFile &f, Utf8Line &u, LineEnds &ends, int *stored, int *text);

// Reads a piece of a UTF-8 text for the first pass, as fgetline reads an
// 8-bit one: the rendering of its characters up to and including the next
// line feed, CRs kept, at most limit - 1 bytes, into buf (terminated); its
// places into u. Returns the rendering's length; 0 at end of file.
int fgetline_utf8(char *buf, int limit, InFile &f, Utf8Line &u);

// Takes the byte order mark at the start of f, if there is one.
bool skip_byte_order_mark(InFile &f);

}  // namespace scrutext

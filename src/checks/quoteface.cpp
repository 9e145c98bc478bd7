#include "checks/quoteface.h"

#include "core/report.h"
#include "input/charclass.h"

namespace scrutext {

namespace {

// What stands beside a quote, told by its rendering: a line's end (or its
// start) is none of these.
struct Side {
  bool letter = false, digit = false, mark = false, space = false, edge = true;
};

// The side of character c, whose rendering begins at place k.
Side side_at(const Run &r, int c, int k) {
  Side s;
  if (c < 0 || c >= r.achars) return s;
  static constexpr CharSet kMarks(".,;:!?");
  s.edge = false;
  const char b = r.aline[k];
  s.letter = isletter(b) != 0;
  s.digit = isdigitc(b) != 0;
  s.mark = kMarks.has(b);
  s.space = b == ' ' || b == '\t';
  return s;
}

// Whether special i of the line faces the wrong way. The character after
// it begins where its rendering ends; the one before it is the special
// before it, or else one ASCII place before it.
bool faces_wrong_way(const Run &r, int i) {
  const Utf8Line &u = *r.u;
  const Utf8Line::Special &q = u.special(i);
  const int c = q.chr;
  const uint32_t cp = q.cp;
  const bool special_before = i > 0 && u.special(i - 1).chr == c - 1;
  const Side before = side_at(r, c - 1, special_before ? u.special(i - 1).place : q.place - 1);
  const Side after = side_at(r, c + 1, q.place + q.rlen);
  if (cp == kLeftDouble || cp == kLeftSingle) {
    // where a closing quote belongs: after a word or a mark, before a space
    if ((before.letter || before.digit || before.mark) && (after.space || after.edge)) return true;
    // an apostrophe typed as an opening quote: don‘t
    return cp == kLeftSingle && before.letter && after.letter;
  }
  // a closing quote where an opening one belongs
  return cp == kRightDouble && (before.edge || before.space) && (after.letter || after.digit);
}

}  // namespace

void quote_faces_from(Run &r, int i) {
  const Utf8Line &u = *r.u;
  for (; i < u.specials() && u.special(i).chr < r.achars; i++) {
    const Utf8Line::Special &s = u.special(i);
    if (s.cp != kLeftDouble && s.cp != kLeftSingle && s.cp != kRightDouble) continue;
    if (faces_wrong_way(r, i)) report(r, {.msg = MSG_QUOTE_FACING, .echo = r.aline, .line = r.linecnt, .column = s.place + 1});
  }
}

}  // namespace scrutext

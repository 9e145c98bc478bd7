#include "checks/quoteface.h"

#include "core/report.h"
#include "input/charclass.h"

namespace scrutext {

namespace {

constexpr uint32_t kLeftSingle = 0x2018, kLeftDouble = 0x201C, kRightDouble = 0x201D;

// What stands beside a quote, told by its rendering: a line's end (or its
// start) is none of these.
struct Side {
  bool letter = false, digit = false, mark = false, space = false, edge = true;
};

Side side_at(const Run &r, int c) {
  Side s;
  if (c < 0 || c >= r.achars) return s;
  static constexpr CharSet kMarks(".,;:!?");
  const char k = r.aline[r.u->place_of(c)];
  s.edge = false;
  s.letter = isletter(k) != 0;
  s.digit = isdigitc(k) != 0;
  s.mark = kMarks.has(k);
  s.space = k == ' ' || k == '\t';
  return s;
}

bool faces_wrong_way(const Run &r, int c, uint32_t cp) {
  const Side before = side_at(r, c - 1), after = side_at(r, c + 1);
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

void quote_face_check(Run &r) {
  const Utf8Line &u = *r.u;
  if (!r.utf8) return;
  for (int i = 0; i < u.specials() && u.special(i).chr < r.achars; i++) {
    const Utf8Line::Special &s = u.special(i);
    if (s.cp != kLeftDouble && s.cp != kLeftSingle && s.cp != kRightDouble) continue;
    if (faces_wrong_way(r, s.chr, s.cp)) report(r, {MSG_QUOTE_FACING, r.aline, r.linecnt, s.place + 1});
  }
}

}  // namespace scrutext

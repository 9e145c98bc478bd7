// Which of this program's JSON documents a text is, so that one given
// where another is wanted (a review file as a baseline, a SARIF log as a
// review file) is told as what it is, not by the first member that does
// not fit.
#pragma once

#include <string_view>

#include "review/jsonread.h"

namespace scrutext::review {

// Whether a value is a line of scrutext-view's JSON Lines: an object with
// "file" (a SARIF log has "runs", a review file "book").
bool is_json_line(const Json &v);

// Whether a text's first line alone is a line of those JSON Lines.
bool starts_as_json_lines(std::string_view text);

// The kind of a parsed document (one line of JSON Lines for those); other
// for anything else.
DocumentKind kind_of(const Json &doc);

}  // namespace scrutext::review

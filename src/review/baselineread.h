// Reading a baseline: a SARIF log or the JSON Lines that scrutext-view
// wrote of an earlier run. Only the queries are taken (the results of
// level note and the files not checked are no queries), and every one
// must have its fingerprint: a log made before there were fingerprints
// is refused, as is one of another tool or of another SARIF version.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "review/baseline.h"
#include "review/jsonread.h"

namespace scrutext::review {

// The baseline in text, read from path; a BadDocument (review/jsonread.h)
// telling what is wrong.
Baseline parse_baseline(std::string_view text, const std::string &path);

// The baseline at path, or why it cannot be used: "PATH: what is wrong";
// where it is another kind of document of this program's, that kind in
// *wrong, when given.
std::optional<Baseline> read_baseline(const std::string &path, std::string &error, DocumentKind *wrong = nullptr);

}  // namespace scrutext::review

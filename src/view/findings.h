// The first pass's warnings and findings, and the reason a file was not
// checked, as the reports for tools give them, each with its rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "review/collect.h"
#include "view/rules.h"

namespace scrutext::view {

struct Finding {
  const Rule *rule;
  std::string message;           // its words, lines joined by \n
  std::optional<int64_t> count;  // the number it gives, if any
};

// The finding that a note of the check tells.
Finding finding_of(const review::CollectedNote &n);

}  // namespace scrutext::view

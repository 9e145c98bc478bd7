// The first pass's warnings and findings, and the reason a file was not
// checked, read back from the words of the text report, each with its rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules.h"

namespace scrutext::view {

struct Finding {
  const Rule *rule;
  std::string message;           // its lines without the report's indentation and arrow
  std::optional<int64_t> count;  // the number it gives, if any
};

// The findings in the head of a report (what comes after the file
// heading), in order. Text that is no message of the first pass is passed over.
std::vector<Finding> read_findings(std::string_view head);

// Why filename was not checked, from its report and its error stream.
Finding read_refusal(std::string_view report, std::string_view err, const std::string &filename);

// A report's text less the file heading of filename, if it begins with it.
std::string_view without_heading(std::string_view report, const std::string &filename);

}  // namespace scrutext::view

// The diagnostics of one check: a diagnostic for each query, at its line
// and column in the negotiated encoding, and one on the first line for
// each finding of the first pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/checkresult.h"
#include "lsp/encoding.h"
#include "lsp/judgment.h"
#include "lsp/lines.h"

namespace scrutext::lsp {

struct Diagnostic {
  nlohmann::json json;  // as the protocol sends it
  JudgeKey key;
  bool judgeable = false;  // a query, which "Judge fine" may set aside
};

// text: the bytes that were checked, lines: their index.
std::vector<Diagnostic> diagnose(const CheckResult &result, std::string_view text, const LineIndex &lines,
                                 Encoding e, const std::string &uri);

// A finding's text as one line: without the report's "-->" and line ends.
std::string finding_message(std::string_view text);

}  // namespace scrutext::lsp

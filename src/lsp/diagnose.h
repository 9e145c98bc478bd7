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
#include "lsp/document.h"
#include "lsp/lines.h"

namespace scrutext::lsp {

// A diagnostic kept as the text the protocol sends, which takes a tenth of
// the memory of its JSON value; a book may have thousands.
struct Diagnostic {
  std::string json;
  Range range;
  std::string code, message;
  JudgeKey key;
  bool judgeable = false;  // a query, which "Judge fine" may set aside
};

// text: the bytes that were checked, lines: their index.
std::vector<Diagnostic> diagnose(const CheckResult &result, std::string_view text, const LineIndex &lines,
                                 Encoding e, const std::string &uri);

// A finding's message as one line.
std::string finding_message(std::string_view text);

}  // namespace scrutext::lsp

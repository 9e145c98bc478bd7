// One check of a document's text, in memory, through the checker's entry,
// with the switches of the settings.
#pragma once

#include <string_view>

#include "lsp/checkresult.h"
#include "lsp/settings.h"

namespace scrutext::lsp {

CheckResult run_check(std::string_view text, const Settings &settings);

}  // namespace scrutext::lsp

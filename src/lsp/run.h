// One check of a document's text, in memory, through the checker's entry,
// with the options of the settings.
#pragma once

#include <string_view>

#include "core/options.h"
#include "lsp/checkresult.h"
#include "lsp/settings.h"

namespace scrutext::lsp {

// It ends early once stop is stopped.
CheckResult run_check(std::string_view text, const Settings &settings, const StopToken &stop);

}  // namespace scrutext::lsp

// The help text.
#pragma once

#include "core/check.h"
#include "report/output.h"

namespace scrutext {

extern const char *const kHelpText[];

// Writes the help text to out.
void proghelp(Output &out);

}  // namespace scrutext

// The word queries: he/be confusions, an escaped From, digits and capitals
// inside words, likely typos and a lone 0 or 1.
#pragma once

#include "checks/quietwords.h"
#include "core/scrutext.h"

namespace scrutext {

// The words that drew no query are kept in quiet, which the caller holds
// for the whole file.
void word_checks(Run &r, QuietWords &quiet);

}  // namespace scrutext

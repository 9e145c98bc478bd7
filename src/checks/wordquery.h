// The word queries: he/be confusions, an escaped From, digits and capitals
// inside words, likely typos and a lone 0 or 1.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

void word_checks(Run &r);

}  // namespace scrutext

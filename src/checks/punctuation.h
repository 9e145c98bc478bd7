// Spacing of punctuation marks, quotes, hyphens and brackets.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

void punctuation_checks(Run &r);

}  // namespace scrutext

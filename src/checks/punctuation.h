// Spacing of punctuation marks, quotes, hyphens and brackets.
#pragma once

#include "checker/scrutext.h"

namespace scrutext {

void punctuation_checks(Run &r);

}  // namespace scrutext

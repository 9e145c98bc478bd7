// Leftover HTML: a tag, or a character entity.
#pragma once

#include "checker/scrutext.h"

namespace scrutext {

void html_checks(Run &r);

}  // namespace scrutext

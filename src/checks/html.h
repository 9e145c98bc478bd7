// Leftover HTML: a tag, or a character entity.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

void html_checks(Run &r);

}  // namespace scrutext

// The overview table of query counts.
#pragma once

#include "core/scrutext.h"

namespace scrutext {

void print_summary(Run &r);

}  // namespace scrutext

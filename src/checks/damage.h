// Encoding damage in a UTF-8 text: text that was UTF-8, read as
// Windows-1252 and written out as UTF-8 again ("â€™" for ’, "Ã©" for é).
#pragma once

#include "core/scrutext.h"

namespace scrutext {

// Queries the first damaged place of the line; UTF-8 files only.
void damage_check(Run &r);

}  // namespace scrutext

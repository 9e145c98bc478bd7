// Which code points are letters: the Unicode general category L (Lu, Ll,
// Lt, Lm, Lo), from a table made at build time out of the Unicode data.
#pragma once

#include <cstdint>

namespace scrutext {

bool is_unicode_letter(uint32_t cp);

}  // namespace scrutext

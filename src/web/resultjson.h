// The result of one check as the module's JavaScript receives it: one
// JSON object, every text of the book in it as UTF-8 (an 8-bit book's
// bytes as their Windows-1252 characters, a byte that is no UTF-8 in a
// UTF-8 book as U+FFFD).
#pragma once

#include <string>
#include <string_view>

#include "review/collect.h"

namespace scrutext::web {

// Whether this build makes the queries' fingerprints (it needs SHA-256).
#if defined(SCRUTEXT_WEB_FINGERPRINTS)
inline constexpr bool kModuleFingerprints = SCRUTEXT_WEB_FINGERPRINTS != 0;
#else
inline constexpr bool kModuleFingerprints = false;
#endif

std::string result_json(const review::CheckResult &r);

// Text of the book, or a report of it, as UTF-8: a UTF-8 book's as it is,
// an 8-bit book's bytes as their Windows-1252 characters.
std::string book_text(bool utf8, std::string_view s);

}  // namespace scrutext::web

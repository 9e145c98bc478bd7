// Strings of the machine-readable reports, as JSON: always valid UTF-8,
// written as ASCII with \u escapes. The reports are written straight into
// their text, not built as nlohmann-json values first: that made a SARIF
// run over a shelf of real books take 1.6 times as long on one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scrutext::view {

// Text of the book: UTF-8 in a UTF-8 book (a byte that is no UTF-8 as
// U+FFFD), else each byte as its Windows-1252 character, as the page shows it.
void append_json_book(std::string &out, bool utf8, std::string_view s);

// Text that comes from the system or the program, such as a file name: a
// well-formed UTF-8 sequence as its character, any other byte as its
// Windows-1252 character.
void append_json_text(std::string &out, std::string_view s);

// A number, or null.
void append_json_number(std::string &out, std::optional<int64_t> v);

// "key": the start of a member; comma before all but the first.
void append_json_key(std::string &out, const char *key, bool first = false);

}  // namespace scrutext::view

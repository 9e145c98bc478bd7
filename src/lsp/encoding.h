// Positions in a line, counted in the units of the negotiated position
// encoding: UTF-8 bytes, UTF-16 code units (the protocol's default) or
// UTF-32 code points, over the UTF-8 text the server holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scrutext::lsp {

enum class Encoding { utf8, utf16, utf32 };

// The encoding to use: the first of the client's general.positionEncodings
// that the server knows, or UTF-16.
Encoding negotiate(const nlohmann::json &client_capabilities);
const char *name(Encoding e);

// The length of the UTF-8 sequence at text[i]: 1 to 4 for a valid
// character, 1 for a byte that begins none.
size_t sequence_length(std::string_view text, size_t i);

// The units that the bytes take.
int64_t units(std::string_view bytes, Encoding e);

// The byte offset in line after count units; the line's length when it is
// shorter, and the start of a character that the count would split.
size_t advance(std::string_view line, int64_t count, Encoding e);

}  // namespace scrutext::lsp

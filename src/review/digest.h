// SHA-256 of some bytes: the fingerprints of queries (in base64url), and
// the key that a book's page keeps its marks under (in hexadecimal).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrutext::review {

using Digest = std::array<uint8_t, 32>;

// The SHA-256 of data; only its first bytes when fewer are asked for (the
// rest zero).
Digest sha256(std::string_view data, size_t bytes = 32);

// Writes the first bytes of digest (a multiple of 3) to out in base64url
// (A-Z a-z 0-9 - _), four characters for each three bytes, no padding.
void put_base64url(const Digest &digest, size_t bytes, char *out);

// The whole SHA-256 of data, as 64 digits.
std::string sha256_hex(std::string_view data);

}  // namespace scrutext::review

// SHA-256 of some bytes, in hexadecimal: the fingerprints of queries and
// the key that a book's page keeps its marks under.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scrutext::review {

// Writes the first bytes (at most 32) of the SHA-256 of data to out, as
// twice as many lower-case hexadecimal digits.
void sha256_hex(std::string_view data, size_t bytes, char *out);

// The whole SHA-256 of data, as 64 digits.
std::string sha256_hex(std::string_view data);

}  // namespace scrutext::review

// SHA-256, for the page's content security policy: the policy names the
// hash of the page's own script and style, so that nothing else on the page
// can run or restyle it, whatever the book holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrutext::view {

std::array<uint8_t, 32> sha256(std::string_view data);

// The digest in base64, as the policy writes it after "sha256-".
std::string sha256_base64(std::string_view data);

}  // namespace scrutext::view

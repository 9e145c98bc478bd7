// The 8-bit rendering of a UTF-8 text, which is what the checker reads a
// UTF-8 e-text as: Latin-1 characters as their own byte, typographic quotes,
// dashes and ellipses as their ASCII forms, the rest of Windows-1252 as its
// bytes.
#pragma once

#include <string>
#include <string_view>

namespace bench {

// The rendering of well-formed UTF-8 text (the generator's own).
std::string render(std::string_view utf8);

// How many bytes the rendering of the text takes.
size_t rendered_width(std::string_view utf8);

}  // namespace bench

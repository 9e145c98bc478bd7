// Turning book bytes into page text. Every byte becomes exactly one visible
// character, so that a column of a query is a column on the page, and no
// byte of the book can become markup or end the script element of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrutext::view {

// The HTML of one byte: the HTML-special characters as entities, control
// characters as their visible pictures (U+2400 on), bytes above 127 as
// their Windows-1252 characters; the pictures, the soft hyphen and the
// undefined bytes inside <span class="x" title="0xHH">, HH the byte in hex.
std::string_view html_byte(unsigned char b);

// Appends the HTML of n bytes.
void append_html(std::string &out, const char *s, size_t n);
inline void append_html(std::string &out, std::string_view s) { append_html(out, s.data(), s.size()); }

// As append_html, but a well-formed UTF-8 sequence stands for its own
// character: for file names, which come from the system, not the book.
void append_html_name(std::string &out, std::string_view s);

// Appends a JSON string, quoted, of the bytes read as Windows-1252. Only
// ASCII is written: everything else, and '<', '>', '&', as \u escapes.
void append_json_string(std::string &out, const char *s, size_t n);

// Appends character c as UTF-8.
void append_utf8(std::string &out, uint32_t c);

}  // namespace scrutext::view

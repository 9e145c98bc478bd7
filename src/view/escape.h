// Turning book bytes into page text. Every character of the book becomes
// exactly one visible character, so that a column of a query is a column on
// the page, and nothing in the book can become markup or end the script
// element of the data. An 8-bit book's characters are its bytes; a UTF-8
// book's are its UTF-8 sequences, and each byte that begins none.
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

// The bytes of the character at s (n at least 1) in a UTF-8 book: a valid
// sequence, or one byte that begins none, as the checker counts them.
size_t utf8_char_length(const char *s, size_t n);

// The characters of the UTF-8 text s, counted so.
size_t utf8_chars(std::string_view s);

// As append_html, for a UTF-8 book: a character that is not ASCII stands for
// itself, but for the stand-ins inside <span class="x" title="...">: a byte
// that is no valid UTF-8 as U+FFFD (title 0xHH), the soft hyphen as U+2010
// and the characters that show as nothing or move the text around them
// (C1 controls, zero-width and direction marks, U+FEFF) as U+FFFD (title
// U+HHHH). The output is always valid UTF-8.
void append_html_utf8(std::string &out, const char *s, size_t n);
inline void append_html_utf8(std::string &out, std::string_view s) { append_html_utf8(out, s.data(), s.size()); }

// As append_json_string, of UTF-8 text: characters past U+FFFF as surrogate
// pairs, bytes that are no valid UTF-8 as U+FFFD.
void append_json_string_utf8(std::string &out, const char *s, size_t n);

}  // namespace scrutext::view

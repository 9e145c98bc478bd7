// The page of a book: one HTML file with the book's text, its queries in
// place and as data, their counts, and its style and script inline.
#pragma once

#include "book.h"
#include "core/output.h"

namespace scrutext::view {

void write_page(Output &out, const Book &book);

}  // namespace scrutext::view

// Where the pages of several books go: a folder, one page for each book.
#pragma once

#include <string>

#include "view/book.h"

namespace scrutext::view {

// The page's file name of a book: the last part of its path, its
// extension (if any) replaced by ".html".
std::string page_name(const std::string &file);

// Writes the book's page to path, or to standard output for nullptr;
// false when it cannot be written whole.
bool write_page_to(const char *path, const Book &book);

}  // namespace scrutext::view

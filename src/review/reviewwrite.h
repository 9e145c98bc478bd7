// Adding a mark to a book's review file, for a front end where the
// proof-reader judges a query fine as they work (the language server).
// What is there is kept; the file is replaced whole at once, so that a
// reader never finds half of one.
#pragma once

#include <optional>
#include <string>

#include "review/reviewfile.h"

namespace scrutext::review {

enum class AddResult { added, present, failed };

// Adds mark to the review file at path: to a new file, which names book
// when it is given, when there is none; else to the file read, whose
// members and marks are kept, unless a mark of its fingerprint is there
// already (present). A file that is not a valid review file, or a mark
// that would make it one no more, is left alone: failed, and error says
// "PATH: what is wrong".
AddResult add_mark(const std::string &path, const Mark &mark, const std::optional<std::string> &book,
                   std::string &error);

}  // namespace scrutext::review

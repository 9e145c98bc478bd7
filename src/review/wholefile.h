// A file read whole into memory: a review file, a baseline, or a book
// whose page needs its digest (a pipe too, which can be read only once).
#pragma once

#include <optional>
#include <string>

namespace scrutext::review {

// The bytes of the file at path, or nullopt when it cannot be read, and
// then why in why.
std::optional<std::string> read_whole_file(const std::string &path, std::string &why);

}  // namespace scrutext::review

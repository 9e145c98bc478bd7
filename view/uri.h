// Where a report's location points: a file name as a URI reference, as
// code-scanning services read it.
#pragma once

#include <string>
#include <string_view>

namespace scrutext::view {

// The URI of file name: relative to the folder cwd (an absolute path) when
// the file lies there or below it, else an absolute file URI. Every byte
// but the unreserved characters and '/' is percent-encoded; "./" and
// doubled slashes are left out.
std::string artifact_uri(std::string_view name, std::string_view cwd);

}  // namespace scrutext::view

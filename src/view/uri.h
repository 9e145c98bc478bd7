// Where a report's location points: a file name as a URI reference, as
// code-scanning services read it.
#pragma once

#include <string>
#include <string_view>

namespace scrutext::view {

// The base that relative URIs are relative to: the folder of the run.
inline constexpr char kUriBase[] = "SRCROOT";

struct ArtifactUri {
  std::string uri;
  bool relative;  // to kUriBase
};

// The URI of file name, its "." and ".." segments and doubled slashes
// taken out lexically (a symbolic link may make that another file, as it
// does for the system: that is the name the user gave). A relative name
// stays relative, but for the ".." at its start that nothing is left to
// take away; an absolute one is made relative to the folder cwd (an
// absolute path, or empty when unknown) when it lies there or below it,
// else it is a file URI. Every byte but the unreserved characters and '/'
// is percent-encoded.
ArtifactUri artifact_uri(std::string_view name, std::string_view cwd);

// The file URI of folder dir (an absolute path), ending in '/'.
std::string folder_uri(std::string_view dir);

}  // namespace scrutext::view

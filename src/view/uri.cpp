/*
 * Turns file names into URI references by text alone, without asking the file system. A name is
 * split into cleaned segments, compared with the current folder segment by segment, and joined
 * again with percent-encoding.
 */
#include "view/uri.h"

#include <algorithm>
#include <vector>

namespace scrutext::view {

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The path's segments without empty ones and "."; a ".." takes away the
// segment before it, and stays only at the start of a relative path ("/.."
// is "/").
std::vector<std::string_view> segments(std::string_view path) {
  // Read before the loop, which eats path from the front. The segments returned are views into the
  // caller's text, which must outlive them.
  bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string_view> out;
  while (!path.empty()) {
    size_t end = std::min(path.find('/'), path.size());
    std::string_view seg = path.substr(0, end);
    // The last segment has no '/' after it, so end + 1 would pass the end of the view; the minimum
    // stops there.
    path.remove_prefix(std::min(end + 1, path.size()));
    if (seg.empty() || seg == ".") continue;
    // "/a//b/../c" gives a, c; "../../x" keeps both "..", since one ".." must not take away
    // another.
    if (seg != "..") out.push_back(seg);
    else if (!out.empty() && out.back() != "..") out.pop_back();
    else if (!absolute) out.push_back(seg);
  }
  return out;
}

// The segments from the first one on, percent-encoded and joined by '/'.
std::string encoded(const std::vector<std::string_view> &segs, size_t first = 0) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t k = first; k < segs.size(); k++) {
    if (k > first) out += '/';
    for (char ch : segs[k]) {
      // Where char is signed, a byte such as 0xC3 would be negative and index kHex out of bounds;
      // as unsigned it gives %C3.
      auto c = static_cast<unsigned char>(ch);
      if (unreserved(c)) {
        out += ch;
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  }
  return out;
}

}  // namespace

ArtifactUri artifact_uri(std::string_view name, std::string_view cwd) {
  std::vector<std::string_view> path = segments(name);
  if (name.empty() || name[0] != '/') return {encoded(path), true};
  if (!cwd.empty()) {
    std::vector<std::string_view> dir = segments(cwd);
    // Whole segments are compared, so /home/ab/x is not taken to lie in /home/a. The folder itself
    // is left out by '>', as its relative URI would be empty.
    if (path.size() > dir.size() && std::equal(dir.begin(), dir.end(), path.begin()))
      return {encoded(path, dir.size()), true};
  }
  return {"file:///" + encoded(path), false};
}

std::string folder_uri(std::string_view dir) {
  std::vector<std::string_view> segs = segments(dir);
  return "file:///" + encoded(segs) + (segs.empty() ? "" : "/");
}

}  // namespace scrutext::view

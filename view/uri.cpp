/*
 * Turns a file name into a URI reference in two steps: tidy cleans the segments, then encoded
 * escapes the bytes. In between, artifact_uri compares the tidied name with the tidied folder, so
 * spelling differences such as "/w/" do not matter.
 */
#include "uri.h"

namespace scrutext::view {

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The path's segments without empty ones and ".", joined by '/'.
std::string tidy(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    // Without a further slash, find gives npos, so min takes the rest as the last segment.
    size_t end = std::min(path.find('/'), path.size());
    std::string_view seg = path.substr(0, end);
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return out;
}

std::string encoded(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : path) {
    // Unsigned, so that bytes from 0x80 up give table indexes 0 to 15: 0xC3 becomes "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (unreserved(c) || c == '/') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string artifact_uri(std::string_view name, std::string_view cwd) {
  if (name.empty() || name[0] != '/') return encoded(tidy(name));
  std::string abs(1, '/'), dir(1, '/');
  abs += tidy(name);
  dir += tidy(cwd);
  if (dir == "/") return encoded(abs.substr(1));
  // The slash test keeps "/wide/a.txt" out of folder "/w".
  if (dir.size() > 1 && abs.size() > dir.size() && abs.compare(0, dir.size(), dir) == 0 && abs[dir.size()] == '/')
    return encoded(abs.substr(dir.size() + 1));
  return "file://" + encoded(abs);
}

}  // namespace scrutext::view

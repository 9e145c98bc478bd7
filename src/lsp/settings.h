// The server's settings, under the key "scrutext" of the client's
// initializationOptions and workspace/didChangeConfiguration, and the
// scrutext switches they stand for.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scrutext::lsp {

struct Settings {
  bool single_quotes = false;  // singleQuotes: the single-quote balance (-s)
  bool typos = true;           // typos: the typo checks (off: -t)
  bool paranoid = true;        // paranoid: the extra checks (off: -x)
  bool verbose = false;        // verbose: switch nothing off for the text (-v)
  bool line_ends = false;      // lineEnds: the line-end checks (off: -l); the editor decides how lines end

  bool operator==(const Settings &) const = default;

  // Takes the known keys of an object; a key of the wrong type is left as
  // it was and named in the returned problems.
  std::vector<std::string> update(const nlohmann::json &object);

  // The switch arguments of scrutext that give these settings, echo off.
  std::vector<std::string> switches() const;
};

// The "scrutext" object of a settings value, or null when there is none.
const nlohmann::json *section(const nlohmann::json &settings);

}  // namespace scrutext::lsp

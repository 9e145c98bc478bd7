// The server's settings, under the key "scrutext" of the client's
// initializationOptions and workspace/didChangeConfiguration, and the
// checker's options they set.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/options.h"

namespace scrutext::lsp {

struct Settings {
  bool single_quotes = false;  // singleQuotes: the single-quote balance
  bool typos = true;           // typos: the typo checks
  bool paranoid = true;        // paranoid: the extra checks
  bool verbose = false;        // verbose: switch nothing off for the text
  bool line_ends = false;      // lineEnds: the line-end checks; the editor decides how lines end

  bool operator==(const Settings &) const = default;

  // Takes the known keys of an object; a key of the wrong type is left as
  // it was and named in the returned problems.
  std::vector<std::string> update(const nlohmann::json &object);

  // Sets the checker's options that these settings stand for; the rest of
  // options (the report's, the threads) is left as it was.
  void apply(Options &options) const;
};

// The "scrutext" object of a settings value, or null when there is none.
const nlohmann::json *section(const nlohmann::json &settings);

}  // namespace scrutext::lsp

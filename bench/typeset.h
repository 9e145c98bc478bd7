// The generator's prose set as a modern UTF-8 release would set it: curly
// quotes and apostrophes, true em dashes, some ellipses, and a few names and
// loanwords spelt with their accents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prose.h"

namespace bench {

class Typesetter {
 public:
  // The typesetter draws from numbers of its own, so that the words stay
  // those of the plain text of the same seed.
  explicit Typesetter(uint64_t seed) : rnd_(seed ^ 0x5851f42d4c957f2dull) {}

  // One paragraph of plain prose, in UTF-8.
  std::string set(const std::string &paragraph);

 private:
  void quote_a_word(std::string &p);
  std::string marks(const std::string &p);

  Random rnd_;
};

// Cuts a UTF-8 paragraph at spaces into lines whose 8-bit renderings take
// at most width bytes, so that neither form of a line is long.
std::vector<std::string> wrap_rendered(const std::string &paragraph, size_t width);

}  // namespace bench

// A baseline: the queries of an earlier run of scrutext-view, as its SARIF
// log or its JSON Lines give them, book by book, and how a new run's
// queries of a book stand against those of its book in the baseline: each
// new or unchanged by fingerprint, and the baseline's queries that no
// longer come absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrutext::review {

struct BaselineQuery {
  std::string fingerprint;
  int msg = 0;                      // its message id (core/messages.h), by its rule id
  int64_t line = 0;
  std::optional<int64_t> column;
  std::string message;              // as the baseline words it
  std::optional<std::string> text;  // the queried line, where the baseline gives it (JSON Lines do)
};

struct BaselineBook {
  std::string name;       // the file as the earlier run was given it, or, from SARIF, its artifact URI
  bool uri = false;       // name is an artifact URI
  bool relative = false;  // relative to the folder of that run (its uriBaseId)
  std::vector<BaselineQuery> queries;
};

struct Baseline {
  std::string path;
  std::vector<BaselineBook> books;  // in the order of the earlier run
};

// How a run's queries of one book stand against its book in the baseline.
struct Comparison {
  std::vector<bool> unchanged;                // for each query of the run: whether the baseline has its fingerprint
  std::vector<const BaselineQuery *> absent;  // the baseline's queries that the run does not have, in its order
};

Comparison compare(const std::vector<std::string_view> &fingerprints, const BaselineBook &book);

}  // namespace scrutext::review

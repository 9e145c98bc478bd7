// The counts of the page's table: queries per kind and per message.
#pragma once

#include <cstdint>
#include <vector>

#include "view/book.h"
#include "core/check.h"

namespace scrutext::view {

struct Tally {
  int64_t by_kind[kCounterCount] = {};
  int64_t by_msg[kMsgCount] = {};
  int64_t total = 0;
};

Tally tally(const std::vector<ViewQuery> &queries);

}  // namespace scrutext::view

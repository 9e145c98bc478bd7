// Sample lines and a ready run for the micro-benchmarks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/scrutext.h"

namespace bench {

// Lines of the benchmark's clean or messy text, without their line ends.
const std::vector<std::string> &clean_lines();
const std::vector<std::string> &messy_lines();
// The same lines as one e-text with CR LF line ends.
std::string as_etext(const std::vector<std::string> &lines);

// A run with the default switches in overview mode, so that queries only
// count; the first pass's suppression flags are all on.
std::unique_ptr<scrutext::Run> quiet_run();
// Makes line the run's current checked line.
void load_line(scrutext::Run &r, const std::string &line);

// Bytes of all the lines, for the throughput figures.
size_t total_bytes(const std::vector<std::string> &lines);

}  // namespace bench

// The per-character scans of a line: punctuation and quote spacing, the
// quote and bracket tally, the character and line-shape checks and HTML.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/balance.h"
#include "checks/html.h"
#include "checks/lineshape.h"
#include "checks/punctuation.h"
#include "perfsample.h"

namespace {

using Check = void (*)(scrutext::Run &);

// load_line runs inside the timed loop, so each figure includes copying and classifying the line
// as well as the check. One run serves all the iterations, and its line count keeps rising across
// them.
void scan(benchmark::State &state, Check check, const std::vector<std::string> &lines) {
  auto r = bench::quiet_run();
  for (auto _ : state)
    for (const std::string &l : lines) {
      bench::load_line(*r, l);
      check(*r);
    }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench::total_bytes(lines)));
}

void BM_punctuation_clean(benchmark::State &s) { scan(s, scrutext::punctuation_checks, bench::clean_lines()); }
void BM_punctuation_messy(benchmark::State &s) { scan(s, scrutext::punctuation_checks, bench::messy_lines()); }
void balance_scan(scrutext::Run &r) {
  // Wraps the two-argument check to fit Check. The static state carries over from line to line and
  // outlasts the run, which scan() makes anew at each call.
  static scrutext::BalanceState st;
  scrutext::balance_scan(r, st);
}
void lineshape_checks(scrutext::Run &r) {
  static scrutext::LineShapeState st;
  scrutext::lineshape_checks(r, st);
}
// Unqualified, balance_scan means the wrapper above, not the scrutext function of that name.
void BM_balance_scan(benchmark::State &s) { scan(s, balance_scan, bench::clean_lines()); }
void BM_lineshape_clean(benchmark::State &s) { scan(s, lineshape_checks, bench::clean_lines()); }
void BM_html_messy(benchmark::State &s) { scan(s, scrutext::html_checks, bench::messy_lines()); }
BENCHMARK(BM_punctuation_clean);
BENCHMARK(BM_punctuation_messy);
BENCHMARK(BM_balance_scan);
BENCHMARK(BM_lineshape_clean);
BENCHMARK(BM_html_messy);

}  // namespace

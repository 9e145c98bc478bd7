// Classifying each checked line into the bit sets that the checks walk,
// by the widest way that the machine has.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "input/linebits.h"
#include "perfsample.h"

namespace {

void classify(benchmark::State &state, const std::vector<std::string> &lines) {
  scrutext::LineBits bits;
  for (auto _ : state) {
    for (const std::string &l : lines) {
      bits.classify(l.data(), static_cast<int>(l.size()));
      benchmark::DoNotOptimize(bits);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench::total_bytes(lines)));
}

void BM_classify_clean(benchmark::State &state) { classify(state, bench::clean_lines()); }
BENCHMARK(BM_classify_clean);
void BM_classify_messy(benchmark::State &state) { classify(state, bench::messy_lines()); }
BENCHMARK(BM_classify_messy);

// Lines of letters with accents, most holding a byte above 127.
void BM_classify_accented(benchmark::State &state) {
  std::vector<std::string> lines = bench::clean_lines();
  for (std::string &l : lines)
    for (size_t k = 5; k < l.size(); k += 23) l[k] = '\xe9';
  classify(state, lines);
}
BENCHMARK(BM_classify_accented);

}  // namespace

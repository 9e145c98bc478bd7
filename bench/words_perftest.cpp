// Cutting words out of lines, the digit-in-word test, the word-list
// lookups and the whole word step of a line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/wordquery.h"
#include "checks/wordscan.h"
#include "checks/wordtables.h"
#include "perfsample.h"

namespace {

using bench::clean_lines;

// The walk ends because getaword returns the place to go on from. An empty result is skipped, but
// repeated words are kept, so the lookups below meet each word as often as the text has it.
std::vector<std::string> sample_words() {
  std::vector<std::string> words;
  char word[scrutext::kWordMax + 1];
  for (const std::string &l : clean_lines()) {
    for (const char *s = l.c_str(); *s != '\0';) {
      s = scrutext::getaword(s, word);
      if (word[0] != '\0') words.push_back(word);
    }
  }
  return words;
}

// Cut once, on the first call, and kept for the run. The benchmarks call this ahead of their timed
// loops, so the cutting is not part of what they measure.
const std::vector<std::string> &words() {
  static const std::vector<std::string> w = sample_words();
  return w;
}

void BM_getaword(benchmark::State &state) {
  const std::vector<std::string> &lines = clean_lines();
  char word[scrutext::kWordMax + 1];
  for (auto _ : state) {
    for (const std::string &l : lines) {
      for (const char *s = l.c_str(); *s != '\0';) {
        s = scrutext::getaword(s, word);
        benchmark::DoNotOptimize(word[0]);
      }
    }
  }
  // One iteration goes through the whole set of lines, so the bytes are the set's total times the
  // iterations.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench::total_bytes(lines)));
}
BENCHMARK(BM_getaword);

// The word step's own way through a line: the words found in place.
void BM_findword(benchmark::State &state) {
  const std::vector<std::string> &lines = clean_lines();
  for (auto _ : state) {
    for (const std::string &l : lines) {
      for (const char *s = l.c_str(); *s != '\0';) {
        const char *word = nullptr;
        const int n = scrutext::findword(s, &word);
        // The search goes on just past the word found. Since this also has to bring s to the
        // line's end, findword must set word even when it returns 0.
        s = word + n;
        benchmark::DoNotOptimize(n);
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench::total_bytes(lines)));
}
BENCHMARK(BM_findword);

// The walk over a line's bits that the word step takes (each line
// classified first, as in the word step below).
void BM_word_walk(benchmark::State &state) {
  const std::vector<std::string> &lines = clean_lines();
  auto r = bench::quiet_run();
  for (auto _ : state) {
    for (const std::string &l : lines) {
      // The walk reads r->bits and r->aline, so the line must be loaded first; the cost of loading
      // is therefore in the figure.
      bench::load_line(*r, l);
      scrutext::WordWalk walk(r->bits, r->aline);
      const char *word = nullptr;
      size_t len = 0;
      while (walk.next(&word, &len)) benchmark::DoNotOptimize(len);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench::total_bytes(lines)));
}
BENCHMARK(BM_word_walk);

void BM_mixdigit(benchmark::State &state) {
  const std::vector<std::string> &ws = words();
  for (auto _ : state)
    for (const std::string &w : ws) benchmark::DoNotOptimize(scrutext::mixdigit(w.c_str()));
  // Counted in words, not bytes: one item is one call.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ws.size()));
}
BENCHMARK(BM_mixdigit);

void BM_typo_lookup(benchmark::State &state) {
  const std::vector<std::string> &ws = words();
  for (auto _ : state)
    for (const std::string &w : ws) benchmark::DoNotOptimize(scrutext::is_typo_word(w.c_str()));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ws.size()));
}
BENCHMARK(BM_typo_lookup);

// The loop shared by the word_checks benchmarks. The run and the word state are made once and not
// reset between lines or iterations, so what word_checks leaves in them carries over into later
// passes.
void word_step(benchmark::State &state, const std::vector<std::string> &lines, bool typos = true) {
  auto r = bench::quiet_run();
  auto quiet = std::make_unique<scrutext::QuietWords>();
  auto words = std::make_unique<scrutext::WordState>();
  // A plain pointer, not ownership: quiet is declared before words and so outlives it.
  words->quiet = quiet.get();
  r->opt.typos = typos;
  for (auto _ : state)
    for (const std::string &l : lines) {
      bench::load_line(*r, l);
      scrutext::word_checks(*r, *words);
    }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench::total_bytes(lines)));
}

void BM_word_checks_clean(benchmark::State &state) { word_step(state, clean_lines()); }
BENCHMARK(BM_word_checks_clean);
void BM_word_checks_messy(benchmark::State &state) { word_step(state, bench::messy_lines()); }
BENCHMARK(BM_word_checks_messy);
// Without T only the lines that hold a digit are walked.
void BM_word_checks_clean_no_typos(benchmark::State &state) { word_step(state, clean_lines(), false); }
BENCHMARK(BM_word_checks_clean_no_typos);

}  // namespace

// The two line readers over a file of clean text: the first pass's plain
// reader and the checking pass's reader with its line-end checks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "input/infile.h"
#include "input/linereader.h"
#include "perfsample.h"

namespace {

// A temporary file holding the sample text, removed at exit.
class SampleFile {
 public:
  SampleFile() {
    char name[] = "/tmp/scrutext-perf-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) abort();
    path_ = name;
    text_ = bench::as_etext(bench::clean_lines());
    if (write(fd, text_.data(), text_.size()) != static_cast<ssize_t>(text_.size())) abort();
    close(fd);
  }
  ~SampleFile() { unlink(path_.c_str()); }
  const char *path() const { return path_.c_str(); }
  size_t size() const { return text_.size(); }

 private:
  std::string path_, text_;
};

const SampleFile &sample() {
  static const SampleFile file;
  return file;
}

void BM_fgetline(benchmark::State &state) {
  scrutext::InFile f;
  if (f.open(sample().path()) != scrutext::InFile::OK) abort();
  char buf[scrutext::kLineBuf];
  for (auto _ : state) {
    f.rewind();
    while (scrutext::fgetline(buf, 2047, f) > 0) benchmark::DoNotOptimize(buf[0]);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample().size()));
}
BENCHMARK(BM_fgetline);

void BM_flgets(benchmark::State &state) {
  auto r = bench::quiet_run();
  scrutext::InFile f;
  if (f.open(sample().path()) != scrutext::InFile::OK) abort();
  int stored = 0;
  for (auto _ : state) {
    f.rewind();
    while (scrutext::flgets(r->aline, scrutext::kLineMax, f, 1, *r, &stored) != nullptr)
      benchmark::DoNotOptimize(stored);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample().size()));
}
BENCHMARK(BM_flgets);

}  // namespace

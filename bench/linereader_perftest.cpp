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
#include "survey/blockbits.h"

namespace {

// A temporary file holding the sample text, removed at exit.
class SampleFile {
 public:
  SampleFile() {
    char name[] = "/tmp/scrutext-perf-XXXXXX";
    // mkstemp writes the unique name into name itself, so path_ can only be copied from it after
    // the call.
    int fd = mkstemp(name);
    if (fd < 0) abort();
    path_ = name;
    text_ = bench::as_etext(bench::clean_lines());
    // A short write aborts as well as a failed one, so size() equals the bytes on disk and the
    // throughput figures rest on it.
    if (write(fd, text_.data(), text_.size()) != static_cast<ssize_t>(text_.size())) abort();
    close(fd);
  }
  ~SampleFile() { unlink(path_.c_str()); }
  const char *path() const { return path_.c_str(); }
  size_t size() const { return text_.size(); }
  const std::string &text() const { return text_; }

 private:
  std::string path_, text_;
};

// The first caller builds the file, before its timed loop starts; later callers share it, and the
// static's destructor unlinks it at normal exit.
const SampleFile &sample() {
  static const SampleFile file;
  return file;
}

void BM_fgetline(benchmark::State &state) {
  scrutext::InFile f;
  if (f.open(sample().path()) != scrutext::InFile::OK) abort();
  char buf[scrutext::kLineBuf];
  for (auto _ : state) {
    // Each iteration reads the whole file again, which is why the byte count below is iterations
    // times the file size.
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
  int stored = 0, text = 0;
  for (auto _ : state) {
    f.rewind();
    while (scrutext::flgets(r->aline, scrutext::kLineMax, f, r->ends, &stored, &text) != nullptr)
      benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample().size()));
}
BENCHMARK(BM_flgets);

// The first pass's walk: the bit words of each batch, and the lines read
// off them.
void BM_survey_walk(benchmark::State &state) {
  const std::string &text = sample().text();
  // The block count is rounded up, so the last block can reach up to 63 bytes past the text: 100
  // bytes left make 2 blocks, or 128 bytes. The 64 spaces keep that tail inside the string.
  std::string bytes = text + std::string(64, ' ');
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const scrutext::BlockBitsMaker block_bits;
  constexpr size_t kBatch = 4096;
  scrutext::BlockBits bits[kBatch / 64];
  static scrutext::PieceScan lines[kBatch];
  for (auto _ : state) {
    for (size_t at = 0; at < text.size();) {
      const size_t n = text.size() - at < kBatch ? text.size() - at : kBatch;
      block_bits(p + at, (n + 63) / 64, bits);
      size_t used = 0;
      benchmark::DoNotOptimize(scrutext::lines_of_blocks(n, bits, 2046, lines, &used));
      // The next batch starts where used says, so bytes beyond it are offered again. With used at
      // 0 the whole batch is skipped, since at must grow for the loop to end.
      at += used > 0 ? used : n;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_survey_walk);

}  // namespace

// The runs of plain ASCII that the UTF-8 readers take in one stretch: a
// run is the bytes from 14 to 127, and a prefix the bytes below 128. The
// vector walks and their byte by byte twins must find the same, for every
// byte at every place of their sixteen-byte steps and at the bound, and
// read (or write) no further past the bound than they say.
#include "input/asciirun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace scrutext;

namespace {

using Walk = size_t (*)(const unsigned char *, size_t);

struct Named {
  const char *name;
  Walk walk;
};

// The walks that look for the end of a run, and those that look for the
// first byte of 128 or more.
std::vector<Named> run_walks() {
  std::vector<Named> w = {{"bytes", ascii_run_bytes}, {"chosen", ascii_run}};
#if defined(__SSE2__)
  w.push_back({"sse2", ascii_run_sse2});
#endif
  return w;
}
std::vector<Named> prefix_walks() { return {{"bytes", ascii_prefix_bytes}, {"chosen", ascii_prefix}}; }

bool in_run(int v) { return v >= 14 && v < 128; }
bool in_prefix(int v) { return v < 128; }

// The buffer holds exactly the lim bytes and the 15 that the vector walks
// may read past them, so that the sanitizers see any read beyond; one byte
// of the value v stands at place at (which may lie past the bound).
std::vector<unsigned char> block(size_t lim, size_t at, int v) {
  std::vector<unsigned char> b(lim + 15, 'a');
  if (at < b.size()) b[at] = static_cast<unsigned char>(v);
  return b;
}

TEST(AsciiRun, EveryByteAtEveryPlace) {
  for (const Named &w : run_walks())
    for (size_t lim : {0u, 1u, 7u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u})
      for (size_t at = 0; at < lim + 15; at++)
        for (int v = 0; v < 256; v++) {
          const std::vector<unsigned char> b = block(lim, at, v);
          const size_t want = at < lim && !in_run(v) ? at : lim;
          ASSERT_EQ(w.walk(b.data(), lim), want) << w.name << ": byte " << v << " at " << at << " of " << lim;
        }
}

TEST(AsciiPrefix, EveryByteAtEveryPlace) {
  for (const Named &w : prefix_walks())
    for (size_t n : {0u, 1u, 7u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u})
      for (size_t at = 0; at < n + 15; at++)
        for (int v = 0; v < 256; v++) {
          const std::vector<unsigned char> b = block(n, at, v);
          const size_t want = at < n && !in_prefix(v) ? at : n;
          ASSERT_EQ(w.walk(b.data(), n), want) << w.name << ": byte " << v << " at " << at << " of " << n;
        }
}

// Two bytes that end a run in one step: the first of them counts.
TEST(AsciiRun, FirstOfSeveralEnders) {
  for (const Named &w : run_walks())
    for (size_t first = 0; first < 32; first++)
      for (size_t second = first; second < 32; second++) {
        std::vector<unsigned char> b = block(32, 0, 'a');
        b[first] = 0x80;
        b[second] = '\r';
        ASSERT_EQ(w.walk(b.data(), 32), first) << w.name << " " << first << " " << second;
      }
}

// The copy writes the run to both places and leaves what lies before them
// alone; it may write up to 15 bytes past the bound, not more.
TEST(CopyAsciiRun, EveryByteAtEveryPlace) {
  for (size_t lim : {0u, 1u, 15u, 16u, 17u, 32u, 33u, 48u})
    for (size_t at = 0; at < lim + 15; at++)
      for (int v = 0; v < 256; v++) {
        std::vector<unsigned char> b = block(lim, at, v);
        for (size_t k = 0; k < b.size(); k++)
          if (k != at) b[k] = static_cast<unsigned char>('A' + k % 26);
        std::vector<char> one(lim + 15, '#'), two(lim + 15, '#');
        const size_t want = at < lim && !in_run(v) ? at : lim;
        const size_t got = copy_ascii_run(one.data(), two.data(), b.data(), lim);
        ASSERT_EQ(got, want) << "byte " << v << " at " << at << " of " << lim;
        const std::string run(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(want));
        ASSERT_EQ(std::string(one.data(), want), run);
        ASSERT_EQ(std::string(two.data(), want), run);
      }
}

// Long mixed text, with bounds at every length: every walk agrees with the
// byte by byte one, from every starting place.
TEST(AsciiRun, WalksAgreeOnMixedText) {
  uint32_t seed = 41;
  const unsigned char alphabet[] = {'a', 'b', ' ', '.', 'z', '~', 13, 14, 10, 9, 0, 127, 128, 0xC3, 0xE2, 0xFF};
  std::vector<unsigned char> text;
  for (int k = 0; k < 4000; k++) {
    seed = seed * 1103515245u + 12345u;
    // Mostly plain letters, so that runs of every length occur.
    const uint32_t r = (seed >> 16) & 0x7FFF;
    text.push_back(r % 23 == 0 ? alphabet[(r / 23) % sizeof alphabet] : static_cast<unsigned char>('a' + r % 26));
  }
  text.resize(text.size() + 16, 'x');
  const size_t n = text.size() - 16;
  for (size_t from = 0; from < n; from += 3) {
    const size_t lim = (from * 7) % 100;
    const size_t bound = from + lim <= n ? lim : n - from;
    const size_t run = ascii_run_bytes(text.data() + from, bound);
    const size_t prefix = ascii_prefix_bytes(text.data() + from, bound);
    for (const Named &w : run_walks()) ASSERT_EQ(w.walk(text.data() + from, bound), run) << w.name << " " << from;
    ASSERT_EQ(ascii_prefix(text.data() + from, bound), prefix) << from;
    std::vector<char> one(bound + 16), two(bound + 16);
    ASSERT_EQ(copy_ascii_run(one.data(), two.data(), text.data() + from, bound), run) << from;
  }
}

}  // namespace

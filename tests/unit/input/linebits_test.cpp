#include "input/linebits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "input/charclass.h"

namespace scrutext {

// Runs each way of classifying a line directly, so that the wide ones can
// be held against the plain one on any machine that has them.
struct LineBitsPaths {
  static constexpr int kPlain = LineBits::PLAIN, kSse2 = LineBits::SSE2, kAvx2 = LineBits::AVX2;
  static bool runs_here(int path) { return LineBits::runs_here(static_cast<LineBits::Path>(path)); }
  static std::vector<int> here() {
    std::vector<int> paths;
    for (int p : {kPlain, kSse2, kAvx2})
      if (runs_here(p)) paths.push_back(p);
    return paths;
  }
  static void classify(LineBits &b, int path, const char *line, int len) {
    b.classify_by(static_cast<LineBits::Path>(path), line, len);
  }
  static const char *name(int path) {
    static const char *const kNames[] = {"plain", "sse2", "avx2"};
    return kNames[path];
  }
};

}  // namespace scrutext

using namespace scrutext;

namespace {

constexpr LineBits::Presence kAllFlags[] = {LineBits::HAS_HYPHEN, LineBits::HAS_MARKUP, LineBits::HAS_GT,
                                            LineBits::HAS_ODD, LineBits::HAS_NONBLANK};

bool in(const char *members, unsigned char c) { return c != 0 && strchr(members, c) != nullptr; }

// The flags that one byte gives its line, from their rules.
unsigned flags_of(unsigned char c) {
  unsigned f = 0;
  if (c == '-') f |= LineBits::HAS_HYPHEN;
  if (c == '<' || c == '&') f |= LineBits::HAS_MARKUP;
  if (c == '>') f |= LineBits::HAS_GT;
  if (c < 32 || c > 126 || c == '~' || c == '*') f |= LineBits::HAS_ODD;
  if (!in(" -.*\r\n", c)) f |= LineBits::HAS_NONBLANK;
  return f;
}

unsigned flags(const LineBits &b) {
  unsigned f = 0;
  for (LineBits::Presence p : kAllFlags)
    if (b.has(p)) f |= p;
  return f;
}

// The line in a buffer of exactly its length, so that the sanitizers catch
// any read past its end.
std::unique_ptr<char[]> exact_copy(const std::string &line) {
  auto copy = std::make_unique<char[]>(line.size() + (line.empty() ? 1 : 0));
  memcpy(copy.get(), line.data(), line.size());
  return copy;
}

void classify(LineBits &b, int path, const std::string &line) {
  const auto copy = exact_copy(line);
  LineBitsPaths::classify(b, path, copy.get(), static_cast<int>(line.size()));
}

// The lengths and places around every step of every path: the sixteen-,
// thirty-two- and sixty-four-byte steps, a line read byte by byte or as two
// overlapping pieces of 4, 8 or 16 bytes, and a last step that overlaps the
// one before.
constexpr int kLengths[] = {1,  2,  3,  4,  5,  7,  8,  9,  12, 15,  16,  17,  20,  31,  32,
                            33, 47, 48, 63, 64, 65, 72, 95, 96, 97, 127, 128, 130, 200};

std::vector<int> places_in(int len) {
  std::vector<int> places;
  for (int at : {0, 1, 15, 16, 31, 32, 33, 63, 64, 65, 96, 127, 128,  //
                 len - 33, len - 32, len - 17, len - 16, len - 2, len - 1})
    if (at >= 0 && at < len) places.push_back(at);
  return places;
}

// Each byte value, alone among spaces at every kind of place, is found
// exactly when it belongs to the set, gives exactly its flags, and leaves
// every other bit of the line's words clear, on every path.
TEST(LineBits, EveryByteAtEveryKindOfPlace) {
  LineBits b;
  for (int path : LineBitsPaths::here()) {
    for (int v = 0; v < 256; v++) {
      const auto c = static_cast<unsigned char>(v);
      const bool member[LineBits::kSetCount] = {kAlnumTable[c] != 0, in(".?!,;:_", c), in("\"'`{}()[]", c)};
      for (int len : kLengths) {
        for (int at : places_in(len)) {
          std::string line(static_cast<size_t>(len), ' ');
          line[static_cast<size_t>(at)] = static_cast<char>(c);
          classify(b, path, line);
          const std::string where = std::to_string(v) + " at " + std::to_string(at) + " of " + std::to_string(len) +
                                    ", " + LineBitsPaths::name(path);
          ASSERT_EQ(b.length(), len) << where;
          ASSERT_EQ(b.last_word(), static_cast<unsigned>(len - 1) / 64) << where;
          for (int s = 0; s < LineBits::kSetCount; s++) {
            const auto set = static_cast<LineBits::Set>(s);
            for (unsigned w = 0; w <= b.last_word(); w++) {
              const uint64_t expected = member[s] && static_cast<unsigned>(at) / 64 == w ? uint64_t{1} << (at % 64) : 0;
              ASSERT_EQ(b.word(set, w), expected) << where << ", set " << s << ", word " << w;
            }
          }
          ASSERT_EQ(flags(b), flags_of(c)) << where;
        }
      }
    }
  }
}

// Lines of random bytes, mostly text, of every length up to the longest:
// every wide path gives the plain path's words and flags.
TEST(LineBits, WidePathsAgreeWithThePlainOne) {
  std::mt19937 random(2027);
  const std::string text =
      "the quick, brown fox; \"jumps\" (over) [the] {lazy} dog's back? yes! -- a*b <i>&amp; ~ `x` _y_";
  LineBits plain, wide;
  for (int len = 0; len <= LineBits::kMaxLen; len += len < 300 ? 1 : 97) {
    for (int round = 0; round < 4; round++) {
      std::string line(static_cast<size_t>(len), ' ');
      for (char &ch : line) {
        const auto r = random() % 100;
        ch = r < 90 ? text[random() % text.size()] : static_cast<char>(random() % 256);
      }
      if (round == 3) line = std::string(static_cast<size_t>(len), " -.*"[random() % 4]);  // blank lines
      classify(plain, LineBitsPaths::kPlain, line);
      for (int path : LineBitsPaths::here()) {
        classify(wide, path, line);
        const std::string where = "length " + std::to_string(len) + ", " + LineBitsPaths::name(path);
        ASSERT_EQ(flags(wide), flags(plain)) << where;
        ASSERT_EQ(wide.last_word(), plain.last_word()) << where;
        for (int s = 0; s < LineBits::kSetCount; s++)
          for (unsigned w = 0; w <= plain.last_word(); w++)
            ASSERT_EQ(wide.word(static_cast<LineBits::Set>(s), w), plain.word(static_cast<LineBits::Set>(s), w))
                << where << ", set " << s << ", word " << w;
      }
    }
  }
}

TEST(LineBits, TheMachineRunsTheWidestPathThatItHas) {
  EXPECT_EQ(LineBitsPaths::here().front(), LineBitsPaths::kPlain);
#if defined(__SSE2__)
  EXPECT_TRUE(LineBitsPaths::runs_here(LineBitsPaths::kSse2));
#endif
#if defined(__x86_64__) && defined(__SSE2__)
  EXPECT_EQ(LineBitsPaths::runs_here(LineBitsPaths::kAvx2), __builtin_cpu_supports("avx2") != 0);
#endif
}

TEST(LineBits, NextAndNextNotWalkTheRuns) {
  LineBits b;
  std::string line = "ab, cd" + std::string(70, ' ') + "efg";
  b.classify(line.data(), static_cast<int>(line.size()));
  EXPECT_EQ(b.next(LineBits::ALNUM, 0), 0);
  EXPECT_EQ(b.next_not(LineBits::ALNUM, 0), 2);
  EXPECT_EQ(b.next(LineBits::ALNUM, 2), 4);
  EXPECT_EQ(b.next_not(LineBits::ALNUM, 4), 6);
  EXPECT_EQ(b.next(LineBits::ALNUM, 6), 76);
  EXPECT_EQ(b.next_not(LineBits::ALNUM, 76), 79);  // the line's end
  EXPECT_EQ(b.next(LineBits::ALNUM, 79), 79);
  EXPECT_EQ(b.next(LineBits::MARK, 0), 2);
  EXPECT_EQ(b.next(LineBits::MARK, 3), 79);
}

// The raw words hold the places of the line just classified and nothing of
// a longer line before it.
TEST(LineBits, WordsHoldOnlyTheLine) {
  LineBits b;
  for (int path : LineBitsPaths::here()) {
    const std::string longer(200, 'x');
    classify(b, path, longer);
    classify(b, path, std::string(63, ' ') + "ab");
    EXPECT_EQ(b.last_word(), 1u);
    EXPECT_EQ(b.length(), 65);
    EXPECT_EQ(b.word(LineBits::ALNUM, 0), uint64_t{1} << 63);
    EXPECT_EQ(b.word(LineBits::ALNUM, 1), uint64_t{1});
    classify(b, path, longer);
    classify(b, path, "");
    EXPECT_EQ(b.last_word(), 0u);
    EXPECT_EQ(b.word(LineBits::ALNUM, 0), uint64_t{0}) << LineBitsPaths::name(path);
    EXPECT_EQ(flags(b), 0u);
  }
}

// Bytes past the given length are never looked at.
TEST(LineBits, StopsAtTheLength) {
  LineBits b;
  for (int path : LineBitsPaths::here()) {
    for (int len : {2, 18, 40, 70}) {
      std::string line = std::string(static_cast<size_t>(len), ' ') + "x(;<-";
      LineBitsPaths::classify(b, path, line.data(), len);
      EXPECT_FALSE(b.any(LineBits::ALNUM)) << len;
      EXPECT_FALSE(b.any(LineBits::MARK)) << len;
      EXPECT_FALSE(b.any(LineBits::TALLIED)) << len;
      EXPECT_EQ(flags(b), 0u) << len << " " << LineBitsPaths::name(path);
    }
  }
}

TEST(LineBits, PresenceFlags) {
  const struct {
    const char *line;
    unsigned flags;
  } kCases[] = {
    {"", 0},
    {" -.*\r\n", LineBits::HAS_HYPHEN | LineBits::HAS_ODD},  // the asterisk is odd, \r and \n are control bytes
    {"  . .  ", 0},
    {"x", LineBits::HAS_NONBLANK},
    {"<i>", LineBits::HAS_MARKUP | LineBits::HAS_GT | LineBits::HAS_NONBLANK},
    {"a &amp; b", LineBits::HAS_MARKUP | LineBits::HAS_NONBLANK},
    {"tab\there", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"~", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"\x7f", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"caf\xe9", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},
    {"\xd7", LineBits::HAS_ODD | LineBits::HAS_NONBLANK},  // above 127 but not a letter
  };
  LineBits b;
  for (int path : LineBitsPaths::here()) {
    for (const auto &c : kCases) {
      // Far into the line too, past the first steps.
      for (const std::string &line : {std::string(c.line), std::string(100, ' ') + c.line}) {
        classify(b, path, line);
        EXPECT_EQ(flags(b), c.flags) << '"' << c.line << "\" " << LineBitsPaths::name(path);
      }
    }
  }
}

}  // namespace

#include "checks/quietwords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

using namespace scrutext;

namespace {

// A word in a buffer whose bytes past the word are not NUL, as in a line.
bool contains(const QuietWords &q, const std::string &w, char after = 'z') {
  char buf[64];
  memset(buf, after, sizeof buf);
  memcpy(buf, w.data(), w.size());
  return q.contains(buf, w.size());
}

void add(QuietWords &q, const std::string &w, char after = 'y') {
  char buf[64];
  memset(buf, after, sizeof buf);
  memcpy(buf, w.data(), w.size());
  q.add(buf, w.size());
}

}  // namespace

TEST(QuietWords, FindsAWordAddedAndNoOtherOfItsBeginningOrLength) {
  auto q = std::make_unique<QuietWords>();
  q->use_with(1, 0);
  for (const std::string w : {"a", "the", "remember", "remembered", "remembering", "abcdefghijklmnop"}) {
    EXPECT_FALSE(contains(*q, w)) << w;
    add(*q, w);
    EXPECT_TRUE(contains(*q, w)) << w;
  }
  // The bytes after a word are not part of it, whatever they are.
  EXPECT_TRUE(contains(*q, "the", 'e'));
  EXPECT_TRUE(contains(*q, "remember", 'e'));
  for (const std::string w : {"th", "thee", "t", "rememb", "rememberer", "remembere", "rememberin", "abcdefghijklmno"})
    EXPECT_FALSE(contains(*q, w)) << w;
}

TEST(QuietWords, KeepsNoWordLongerThanItsLimit) {
  auto q = std::make_unique<QuietWords>();
  q->use_with(0, 0);
  const std::string w(QuietWords::kMaxLen + 1, 'k');
  add(*q, w);
  EXPECT_FALSE(contains(*q, w));
}

TEST(QuietWords, ForgetsEverythingWhenTheSwitchesChange) {
  auto q = std::make_unique<QuietWords>();
  q->use_with(1, 1);
  add(*q, "word");
  add(*q, "wordsworthian");
  q->use_with(1, 1);
  EXPECT_TRUE(contains(*q, "word"));
  q->use_with(1, 0);
  EXPECT_FALSE(contains(*q, "word"));
  EXPECT_FALSE(contains(*q, "wordsworthian"));
}

TEST(QuietWords, NeverFindsAWordThatWasNotAdded) {
  // Many more words than slots, so that words share slots and push each
  // other out: a word found must be one added.
  auto q = std::make_unique<QuietWords>();
  q->use_with(1, 0);
  std::set<std::string> added;
  uint64_t state = 7;
  const auto word = [&state]() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    std::string w(1 + (state >> 60), 'a');
    for (size_t i = 0; i < w.size(); i++) w[i] = static_cast<char>('a' + (state >> (4 + 3 * i)) % 4);
    return w;
  };
  for (int k = 0; k < 20000; k++) {
    const std::string w = word();
    if (k % 2 == 0) {
      add(*q, w);
      added.insert(w);
    } else if (contains(*q, w)) {
      ASSERT_TRUE(added.count(w) != 0) << w;
    }
  }
}

// Adding a mark to a review file: a new file, a file whose marks and
// members are kept, a mark that is there already, and files and marks
// that are left alone.
#include "review/reviewwrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace scrutext::review {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A folder of its own for each test, removed at its end.
class ReviewWrite : public ::testing::Test {
 protected:
  // mkdtemp writes the name over the six X in place, so it needs the string's own buffer and dir_
  // can be set only after it. The review file itself is not made: a test starts without one unless
  // it calls put.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "scrutext-reviewwrite-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "b.txt.review.json").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Read as binary, so that two results can be compared byte for byte. A file that is not there
  // gives an empty string.
  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The stream is a temporary that is closed at the end of the statement, so the text is in the
  // file before add_mark reads it. What the file held before is replaced.
  void put(const std::string &text) const { std::ofstream(path_, std::ios::binary) << text; }
  // The folder holds the review file alone: no temporary file is left.
  size_t files() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }

  fs::path dir_;
  std::string path_;
  std::string error_;
};

const Mark kTeh{"q7uoFuVarYPV8nkC", "query-word", 29, "little brass can of oil to light teh lamps.", std::nullopt};

TEST_F(ReviewWrite, ANewFileNamesItsBook) {
  EXPECT_EQ(add_mark(path_, kTeh, "b.txt", error_), AddResult::added);
  // Objects compare without regard to the order of their members, but a "note" set to null would
  // make them differ: a mark without a note must be written without that member. The extra braces
  // around the mark make "marks" an array of one object.
  json want = {{"version", 1},
               {"book", "b.txt"},
               {"marks", {{{"fingerprint", "q7uoFuVarYPV8nkC"}, {"rule", "query-word"}, {"line", 29},
                           {"text", "little brass can of oil to light teh lamps."}}}}};
  EXPECT_EQ(json::parse(bytes()), want);
  EXPECT_EQ(files(), 1u);
}

TEST_F(ReviewWrite, AFileReadKeepsItsMarksAndMembersInTheirOrder) {
  // The members stand in an unusual order, and the book has another name than the one given to
  // add_mark below; both must stay as they are.
  put(R"({"marks": [{"note": "the author's own", "fingerprint": "__afORhQhrOTIO7r", "rule": "spaced-punctuation",
  "line": 1, "text": "He stopped . Then"}], "book": "old name", "version": 1})");
  // 0640 is neither the 0644 that a new file gets under the usual umask nor the 0600 of mkstemp,
  // so finding it again shows that the mode was carried over.
  chmod(path_.c_str(), 0640);
  Mark dash{"AAAAAAAAAAAAAAAA", "em-dash", 4, "a -- b", "as printed"};
  EXPECT_EQ(add_mark(path_, dash, "b.txt", error_), AddResult::added);
  std::string text = bytes();
  json j = json::parse(text);
  EXPECT_EQ(j["book"], "old name");
  ASSERT_EQ(j["marks"].size(), 2u);
  EXPECT_EQ(j["marks"][0]["note"], "the author's own");
  EXPECT_EQ(j["marks"][1], json({{"fingerprint", "AAAAAAAAAAAAAAAA"}, {"rule", "em-dash"}, {"line", 4},
                                 {"text", "a -- b"}, {"note", "as printed"}}));
  // The order is looked up in the bytes, since json sorts the members of an object and j cannot
  // show it. "note" before "fingerprint" is the telling pair: sorted by name they would change
  // places. Both are first found in the old mark, as the new one is added after it.
  EXPECT_LT(text.find("\"marks\""), text.find("\"version\""));
  EXPECT_LT(text.find("\"note\""), text.find("\"fingerprint\""));
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(files(), 1u);
}

TEST_F(ReviewWrite, AMarkOfAFingerprintThereAlreadyLeavesTheFile) {
  ASSERT_EQ(add_mark(path_, kTeh, std::nullopt, error_), AddResult::added);
  std::string before = bytes();
  Mark again = kTeh;
  again.line = 31;
  EXPECT_EQ(add_mark(path_, again, std::nullopt, error_), AddResult::present);
  EXPECT_EQ(bytes(), before);
}

TEST_F(ReviewWrite, AFileThatIsNoReviewFileIsLeftAlone) {
  // The empty text must stay last: the check after the loop reads the error_ that it leaves. An
  // empty file is refused and not filled as if it were new.
  for (const char *bad : {"{\"version\": 1, \"marks\": [", "{\"version\": 2, \"marks\": []}", ""}) {
    put(bad);
    EXPECT_EQ(add_mark(path_, kTeh, std::nullopt, error_), AddResult::failed);
    EXPECT_EQ(error_.rfind(path_ + ": ", 0), 0u) << error_;
    EXPECT_EQ(bytes(), bad);
  }
  EXPECT_NE(error_.find("not JSON"), std::string::npos);
}

TEST_F(ReviewWrite, AMarkThatIsNotValidIsNotWritten) {
  Mark bad = kTeh;
  bad.rule = "Query Word";
  EXPECT_EQ(add_mark(path_, bad, std::nullopt, error_), AddResult::failed);
  // The place is told as if the mark stood in the file already, the first in a new one. The check
  // comes before the writing, so no file is made.
  EXPECT_NE(error_.find("marks[0].rule: not a rule id"), std::string::npos) << error_;
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(ReviewWrite, AFolderThatIsNotThereIsTold) {
  // A review file that is not there is no error, it is made; so the missing folder is first told
  // when writing, as "cannot be written".
  std::string path = (dir_ / "none" / "b.txt.review.json").string();
  EXPECT_EQ(add_mark(path, kTeh, std::nullopt, error_), AddResult::failed);
  EXPECT_EQ(error_, path + ": cannot be written: No such file or directory");
}

}  // namespace
}  // namespace scrutext::review

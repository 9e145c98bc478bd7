// A proof-reader's judgments of one book: the review file beside it
// (BOOK.review.json), which lists the queries judged fine by their
// fingerprints, each with its rule, line number and line text at the time
// it was marked, for people reading it, and an optional note. Its JSON
// Schema is docs/scrutext-review.schema.json; scrutext-view reads it and
// never writes it (the page exports one for the proof-reader to keep);
// the language server adds marks to it (review/reviewwrite.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "review/jsonread.h"

namespace scrutext::review {

// The version of the review file that this program reads and the page writes.
inline constexpr int kReviewVersion = 1;

// One query judged fine.
struct Mark {
  std::string fingerprint;
  std::string rule;
  int64_t line = 0;
  std::string text;
  std::optional<std::string> note;
};

struct ReviewFile {
  std::string path;                 // where it was read from
  std::optional<std::string> book;  // the book's name, as the page that exported it knew it
  std::vector<Mark> marks;
};

// Where the review file of the book at path is looked for: beside it,
// "b.txt" giving "b.txt.review.json".
std::string review_path(const std::string &book);

// The review file in text, read from path; a BadDocument (review/jsonread.h)
// telling what is wrong when it is no JSON, of another version, or not of
// the schema.
ReviewFile parse_review(std::string_view text, const std::string &path);

// The review file at path, or why it cannot be used: "PATH: what is wrong";
// where it is another kind of document of this program's, that kind in
// *wrong, when given.
std::optional<ReviewFile> read_review(const std::string &path, std::string &error, DocumentKind *wrong = nullptr);

}  // namespace scrutext::review

// An open document: its text as the client has it, after every change, and
// the version the client gave that text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/lines.h"

namespace scrutext::lsp {

struct Range {
  Position start, end;
};

class Document {
 public:
  Document(std::string text, int64_t version);

  int64_t version() const { return version_; }
  // The text, shared with the checks that read it: a change makes a new one.
  std::shared_ptr<const std::string> text() const { return text_; }
  const LineIndex &lines() const { return *lines_; }
  std::shared_ptr<const LineIndex> shared_lines() const { return lines_; }

  // Replaces range (the whole text when there is none) by text. A range
  // past the end is cut to the end; false, with the text left as it was,
  // when the range ends before it starts.
  bool change(const std::optional<Range> &range, std::string_view text, Encoding e);
  void set_version(int64_t v) { version_ = v; }

 private:
  std::shared_ptr<const std::string> text_;
  std::shared_ptr<const LineIndex> lines_;
  int64_t version_;
};

}  // namespace scrutext::lsp

/*
 * Applies edits by building a new string and a new line index, so a check that holds the old pair
 * goes on reading unchanged text.
 */
#include "lsp/document.h"

namespace scrutext::lsp {

// The index reads *text_, so text_ must stay declared before lines_ in the class.
Document::Document(std::string text, int64_t version)
    : text_(std::make_shared<const std::string>(std::move(text))),
      lines_(std::make_shared<const LineIndex>(*text_)),
      version_(version) {}

bool Document::change(const std::optional<Range> &range, std::string_view text, Encoding e) {
  if (!range) {
    text_ = std::make_shared<const std::string>(text);
  } else {
    const std::string &old = *text_;
    size_t from = lines_->offset(old, range->start, e);
    size_t to = lines_->offset(old, range->end, e);
    if (to < from) return false;
    std::string next;
    next.reserve(old.size() - (to - from) + text.size());
    next.append(old, 0, from).append(text).append(old, to, std::string::npos);
    text_ = std::make_shared<const std::string>(std::move(next));
  }
  // The old index served the offsets above; it does not fit the new text.
  lines_ = std::make_shared<const LineIndex>(*text_);
  return true;
}

}  // namespace scrutext::lsp

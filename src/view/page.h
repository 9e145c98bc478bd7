// The page of a book: one HTML file with the book's text, its queries in
// place and as data, their counts, and its style and script inline.
#pragma once

#include <string>
#include <string_view>

#include "view/book.h"
#include "core/check.h"
#include "report/output.h"

namespace scrutext::view {

void write_page(Output &out, const Book &book);

// The source of text in the page's content security policy, 'sha256-BASE64':
// the policy names the hash of the page's own style and script, so that
// nothing else on the page can run or restyle it, whatever the book holds.
std::string csp_hash(std::string_view text);

// The meta element of the policy of a page whose only style and script are these:
// nothing loads, nothing else runs or restyles it. The index page has the same.
std::string content_policy(std::string_view style, std::string_view script);

}  // namespace scrutext::view

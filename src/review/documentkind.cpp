/*
 * Tells JSON documents apart by which members their top-level object has, not by their values.
 */
#include "review/documentkind.h"

#include <string>

namespace scrutext::review {

bool is_json_line(const Json &v) { return v.is_object() && v.contains("file") && !v.contains("runs"); }

DocumentKind kind_of(const Json &doc) {
  if (!doc.is_object()) return DocumentKind::other;
  // Tested first, so an object with both "runs" and "marks" counts as a log.
  if (doc.contains("runs")) return DocumentKind::sarif_log;
  if (doc.contains("marks") && doc.contains("version")) return DocumentKind::review_file;
  if (is_json_line(doc)) return DocumentKind::json_lines;
  return DocumentKind::other;
}

bool starts_as_json_lines(std::string_view text) {
  // Text that does not parse gives a discarded value, no object, hence false.
  return is_json_line(Json::parse(text.substr(0, text.find('\n')), nullptr, false));
}

}  // namespace scrutext::review

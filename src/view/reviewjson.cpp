/*
 * Appends review values to the end of a JSON string that the caller is building, so what stands
 * around a value is the caller's to write, while the objects made here bring their own braces.
 */
#include "view/reviewjson.h"

#include "core/check.h"
#include "view/groups.h"
#include "view/jsontext.h"

namespace scrutext::view {

void append_json_fingerprint(std::string &out, const review::Fingerprint &f) {
  // Copied between the quotes without escaping, which holds only while a fingerprint is digits
  // alone.
  out += '"';
  out.append(f.data(), f.size());
  out += '"';
}

void append_json_baseline(std::string &out, BaselineState state) {
  // Any state but unchanged comes out as new, so the SARIF log calls this only for a book that was
  // compared.
  out += state == BaselineState::unchanged ? "\"unchanged\"" : "\"new\"";
}

void append_json_mark(std::string &out, const review::Mark &m) {
  append_json_key(out += '{', "fingerprint", true);
  append_json_text(out, m.fingerprint);
  append_json_key(out, "rule");
  append_json_text(out, m.rule);
  append_json_key(out, "line");
  append_json_number(out, m.line);
  append_json_key(out, "text");
  append_json_text(out, m.text);
  // Without a note the member is left out, whereas an absent query's missing text is written as
  // null.
  if (m.note) {
    append_json_key(out, "note");
    append_json_text(out, *m.note);
  }
  out += '}';
}

void append_json_absent(std::string &out, const review::BaselineQuery &q) {
  append_json_key(out += '{', "line", true);
  append_json_number(out, q.line);
  append_json_key(out, "column");
  append_json_number(out, q.column);
  append_json_key(out, "kind");
  append_json_text(out, kind_label(kMessages[q.msg].counter));
  append_json_key(out, "rule");
  append_json_text(out, kMessages[q.msg].rule);
  append_json_key(out, "message");
  append_json_text(out, q.message);
  append_json_key(out, "text");
  if (q.text) append_json_text(out, *q.text);
  else out += "null";
  append_json_key(out, "fingerprint");
  append_json_text(out, q.fingerprint);
  out += '}';
}

}  // namespace scrutext::view

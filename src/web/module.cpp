// The checker as a JavaScript module: the calls that src/web/scrutext.mjs
// makes into the WebAssembly. One check at a time: its text report, its
// error stream and its result as JSON stay here until the next check,
// for the script to copy out.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <string>

#include "core/check.h"
#include "report/textreport.h"
#include "review/collect.h"
#include "web/resultjson.h"

using namespace scrutext;
using scrutext::web::kModuleFingerprints;
using scrutext::web::result_json;

namespace {

// The options' fields, one bit each, in the order the script gives them.
enum OptionBit {
  OPT_SINGLE_QUOTES, OPT_TYPOS, OPT_EXTRAS, OPT_LINE_ENDS, OPT_STRICT_QUOTES, OPT_VERBOSE,
  OPT_ECHO, OPT_OVERVIEW, OPT_HEADER_FIELDS, OPT_OPEN_ERROR_ON_OUT
};

bool bit(unsigned flags, OptionBit b) { return (flags >> b) & 1u; }

Options options_of(unsigned flags) {
  Options o;
  o.single_quotes = bit(flags, OPT_SINGLE_QUOTES);
  o.typos = bit(flags, OPT_TYPOS);
  o.extras = bit(flags, OPT_EXTRAS);
  o.line_ends = bit(flags, OPT_LINE_ENDS);
  o.strict_quotes = bit(flags, OPT_STRICT_QUOTES);
  o.verbose = bit(flags, OPT_VERBOSE);
  o.echo = bit(flags, OPT_ECHO);
  o.overview = bit(flags, OPT_OVERVIEW);
  o.header_fields = bit(flags, OPT_HEADER_FIELDS);
  o.open_error_on_out = bit(flags, OPT_OPEN_ERROR_ON_OUT);
  o.use_cores(1);
  return o;
}

// What the last check left for the script.
struct Last {
  std::string report, errors, json;
  std::string report_text;  // an 8-bit book's report as UTF-8; empty for a UTF-8 book's
};
Last last;

}  // namespace

extern "C" {

// Checks the size bytes at data, named name in the report, with the
// options' bits; returns the check's exit status.
EMSCRIPTEN_KEEPALIVE int scrutext_check(const char *data, size_t size, const char *name, unsigned flags) {
  const Options opt = options_of(flags);
  // Each Output holds a buffer of 64 KB: off the stack, which is small in a browser.
  auto out = std::make_unique<Output>();
  auto err = std::make_unique<Output>();
  err->puts(kAnnouncement);
  TextReport report(*out, *err, opt);
  review::Collect how;
  how.fingerprints = kModuleFingerprints;
  how.also = &report;
  const review::CheckResult r = review::collect(Source::memory(name, {data, size}), opt, how);
  out->flush();
  err->flush();
  last.report = out->text();
  last.errors = err->text();
  last.json = result_json(r);
  if (!r.utf8) last.report_text = scrutext::web::book_text(false, last.report);
  return r.status;
}

EMSCRIPTEN_KEEPALIVE const char *scrutext_report() { return last.report.data(); }
EMSCRIPTEN_KEEPALIVE size_t scrutext_report_size() { return last.report.size(); }
EMSCRIPTEN_KEEPALIVE const char *scrutext_errors() { return last.errors.data(); }
EMSCRIPTEN_KEEPALIVE size_t scrutext_errors_size() { return last.errors.size(); }
EMSCRIPTEN_KEEPALIVE const char *scrutext_report_text() { return last.report_text.data(); }
EMSCRIPTEN_KEEPALIVE size_t scrutext_report_text_size() { return last.report_text.size(); }
EMSCRIPTEN_KEEPALIVE const char *scrutext_json() { return last.json.data(); }
EMSCRIPTEN_KEEPALIVE size_t scrutext_json_size() { return last.json.size(); }

// Frees what the last check left.
EMSCRIPTEN_KEEPALIVE void scrutext_release() { last = Last{}; }

}  // extern "C"

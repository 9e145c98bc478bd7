/*
 * Checks one text held in memory and reshapes what the collector gathered into the result type of
 * the server. The settings become options, the collector runs with them, and its notes, queries
 * and duplicates are then moved across in the order it gave them.
 */
#include "lsp/run.h"

#include <string>

#include "core/check.h"
#include "review/collect.h"

namespace scrutext::lsp {

namespace {

// The result's checked lines, as the fingerprints read them.
review::TextLines lines_of(const review::CheckResult &r) {
  // The function holds r by reference, so r must outlive the lines made from it.
  return {static_cast<int64_t>(r.line_count()), [&r](int64_t n) { return r.line(static_cast<size_t>(n)); }};
}

Query query_of(review::CollectedQuery &q, const review::TextLines &lines) {
  // named and text are moved out of q, so a collected query can be converted only once.
  return {q.rule, q.line, q.column, q.at, q.extent, std::move(q.named), std::move(q.text), q.remembered,
          std::string(review::as_text(q.fingerprint)), std::string(review::fingerprint_line(lines, q.line)),
          static_cast<size_t>(q.line_begin), static_cast<size_t>(q.line_end), static_cast<size_t>(q.begin),
          static_cast<size_t>(q.end)};
}

}  // namespace

CheckResult run_check(std::string_view text, const Settings &settings, const StopToken &stop) {
  Options options;
  settings.apply(options);
  options.use_cores(usable_cores());
  // options keeps only a pointer to the caller's token.
  options.stop = &stop;
  review::CheckResult r =
      review::collect(Source::memory("document", text), options, {.lines = true, .reserve = text.size()});
  CheckResult result;
  result.utf8 = r.utf8;
  for (review::CollectedNote &n : r.notes) result.findings.push_back({n.rule, n.level == Level::error, std::move(n.message)});
  const review::TextLines lines = lines_of(r);
  result.queries.reserve(r.queries.size());
  for (review::CollectedQuery &q : r.queries) result.queries.push_back(query_of(q, lines));
  for (review::CollectedDuplicate &d : r.duplicates) result.duplicates.push_back({std::move(d.word), std::move(d.message)});
  return result;
}

}  // namespace scrutext::lsp

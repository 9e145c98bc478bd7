#include "view/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <set>

#include "report/textreport.h"
#include "switches/switches.h"
#include "view/check.h"
#include "view/judge.h"
#include "view/jsonl.h"
#include "view/pages.h"
#include "view/pool.h"
#include "view/sarif.h"
#include "view/texts.h"

namespace scrutext::view {

namespace {

// What one file gives: its part of the output, its messages, and how many
// of its queries are still open (not judged fine) and new among them.
struct FileResult {
  int status = EXIT_OK;
  std::string out, err, notification;
  size_t open = 0, fresh = 0;
};

// The pages' paths in the folder, or why they cannot be made.
std::string plan_pages(Plan &p, const std::string &dir) {
  std::set<std::string> seen;
  for (const std::string &f : p.files) {
    std::string path = dir + (dir.back() == '/' ? "" : "/") + page_name(f);
    if (!seen.insert(path).second) return with_arg(kSharedPage, path);
    p.pages.push_back(path);
  }
  return {};
}

}  // namespace

std::string make_plan(const ViewOptions &o, Plan &p) {
  if (!o.error.empty()) return o.error;
  std::vector<const char *> rest = o.rest;
  int count = static_cast<int>(rest.size());
  SwitchLetters letters;
  int first = parse_switches(letters, count, rest.data());
  apply_switches(letters, p.options);
  for (int k = first; k < count; k++) {
    if (rest[static_cast<size_t>(k)][0] == '-') return with_arg(kSwitchAfterFile, rest[static_cast<size_t>(k)]);
    p.files.emplace_back(rest[static_cast<size_t>(k)]);
  }
  if (p.files.empty()) return {};  // the help alone
  p.format = o.format;
  p.output = o.output;
  p.fail_on = o.fail_on;
  if (o.review != nullptr && p.files.size() > 1) return kOneReviewFile;
  if (p.format == Format::html && p.files.size() > 1 && o.output != nullptr) return kOneOutputFile;
  if (p.format == Format::html && p.files.size() > 1 && o.output_dir == nullptr) return kPagesNeedDir;
  if (o.output_dir != nullptr) return plan_pages(p, o.output_dir);
  return {};
}


namespace {

// The book of file k against its review file and its book in the
// baseline; the note of marks that judge nothing, and what stays open.
void review_book(const Plan &p, size_t k, Checked &c, FileResult &r) {
  if (!c.ok) return;
  const review::ReviewFile *file = k < p.reviews.size() && p.reviews[k] ? &*p.reviews[k] : nullptr;
  const review::BaselineBook *base = k < p.baseline_books.size() ? p.baseline_books[k] : nullptr;
  judge(c.book, file, base, p.baseline.has_value());
  for (const ViewQuery &q : c.book.queries) {
    if (q.mark != nullptr) continue;
    r.open++;
    if (q.baseline == BaselineState::fresh) r.fresh++;
  }
  if (!c.book.unmatched.empty()) r.err += "scrutext-view: " + unmatched_note(c.book.unmatched.size(), file->path) + "\n";
}

FileResult page_job(const Plan &p, size_t k) {
  Checked c = check_file(p.options, p.files[k].c_str(), true);
  if (!c.ok) return {EXIT_FAIL, std::move(c.report), std::move(c.err), {}};
  FileResult r;
  review_book(p, k, c, r);
  const char *path = p.pages.empty() ? p.output : p.pages[k].c_str();
  if (!write_page_to(path, c.book)) return {EXIT_FAIL, {}, kCannotWrite, {}};
  return r;
}

FileResult data_job(const Plan &p, size_t k) {
  const std::string &name = p.files[k];
  Checked c = check_file(p.options, name.c_str());
  FileResult r{c.ok ? EXIT_OK : EXIT_FAIL, {}, c.err, {}};
  review_book(p, k, c, r);
  if (p.format == Format::json) {
    r.out = json_line(c, name);
  } else {
    r.out = sarif_results(c, name, p.cwd);
    r.notification = c.ok ? sarif_unmatched_note(c, name, p.cwd) : sarif_notification(c, name, p.cwd);
  }
  return r;
}

// The status of a run that ended with status, with open queries left
// and new ones among them: 3 where --fail-on asks, and nothing else failed.
int final_status(const Plan &p, int status, size_t open, size_t fresh) {
  if (status != EXIT_OK) return status;
  if (p.fail_on == FailOn::open && open > 0) return kExitOpen;
  if (p.fail_on == FailOn::fresh && fresh > 0) return kExitOpen;
  return status;
}

}  // namespace

int run_plan(const Plan &p, unsigned threads) {
  bool data = p.format != Format::html;
  int fd = STDOUT_FILENO;
  if (data && p.output != nullptr) fd = open(p.output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  Output err(STDERR_FILENO);
  if (fd < 0) {
    err.puts(kCannotWrite);
    err.flush();
    return EXIT_FAIL;
  }
  Output out(fd);
  SarifLog log(out);
  if (p.format == Format::sarif) log.begin(p.cwd);
  int status = EXIT_OK;
  size_t open = 0, fresh = 0;
  auto job = [&](size_t k) { return data ? data_job(p, k) : page_job(p, k); };
  run_in_order<FileResult>(p.files.size(), threads, job, [&](size_t, FileResult &r) {
    status = std::max(status, r.status);
    open += r.open;
    fresh += r.fresh;
    if (p.format == Format::sarif) {
      log.add_results(r.out);
      if (!r.notification.empty()) log.add_notification(r.notification);
    } else {
      out.write(r.out.data(), r.out.size());
    }
    out.flush();
    err.write(r.err.data(), r.err.size());
    err.flush();
  });
  status = final_status(p, status, open, fresh);
  if (p.format == Format::sarif) log.end(status);
  bool written = out.flush();
  if (fd != STDOUT_FILENO && close(fd) != 0) written = false;
  if (!written && data) {
    err.puts(kCannotWrite);
    status = EXIT_FAIL;
  }
  err.flush();
  return status;
}


}  // namespace scrutext::view

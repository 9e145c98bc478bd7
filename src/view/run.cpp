#include "view/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <malloc.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "report/textreport.h"
#include "switches/switches.h"
#include "view/check.h"
#include "view/index.h"
#include "view/judge.h"
#include "view/jsonl.h"
#include "view/markdown.h"
#include "view/pages.h"
#include "view/pool.h"
#include "view/sarif.h"
#include "view/summary.h"
#include "view/texts.h"

namespace scrutext::view {

namespace {

// What one file gives: its part of the output, its messages, and how many
// of its queries are still open (not judged fine) and new among them; for
// a summary or an index, its counts alone.
struct FileResult {
  int status = EXIT_OK;
  std::string out, err, notification;
  size_t open = 0, fresh = 0;
  size_t results = 0;      // SARIF results in out
  LeftOut left;            // of a log of the new queries alone
  std::optional<BookSummary> summary;
  std::string title;       // its title, as JSON
  CollectionTally tally;
  size_t listed = 0;       // the Markdown list items in out, of
  size_t listable = 0;     // the open queries
};

// The pages' paths in the folder, or why they cannot be made.
std::string plan_pages(Plan &p, const std::string &dir) {
  std::set<std::string> seen;
  for (const std::string &f : p.files) {
    std::string path = dir + (dir.back() == '/' ? "" : "/") + page_name(f);
    if (page_name(f) == kIndexName) return with_arg(kPageIsIndex, f);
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
  p.only_new = o.only_new;
  p.category = o.category;
  p.max_rows = o.max_rows;
  if (o.review != nullptr && p.files.size() > 1) return kOneReviewFile;
  if (p.format == Format::html && p.files.size() > 1 && o.output != nullptr) return kOneOutputFile;
  if (p.format == Format::html && p.files.size() > 1 && o.output_dir == nullptr) return kPagesNeedDir;
  if (o.output_dir == nullptr) return {};
  std::string dir = o.output_dir;
  p.index = dir + (dir.back() == '/' ? "" : "/") + kIndexName;
  return plan_pages(p, dir);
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

// The counts of a book for the summary or the index.
void count_book(const Checked &c, size_t k, FileResult &r) {
  r.summary = summarize(c, k, r.title);
  r.tally.add(c, *r.summary);
}

FileResult page_job(const Plan &p, size_t k) {
  Checked c = check_file(p.options, p.files[k].c_str(), true);
  FileResult r;
  if (!c.ok) {
    if (!p.index.empty()) count_book(c, k, r);
    r.status = EXIT_FAIL;
    r.out = std::move(c.report);
    r.err = std::move(c.err);
    return r;
  }
  review_book(p, k, c, r);
  if (!p.index.empty()) count_book(c, k, r);
  const char *path = p.pages.empty() ? p.output : p.pages[k].c_str();
  if (!write_page_to(path, c.book)) {
    r.status = EXIT_FAIL;
    r.out.clear();
    r.err = kCannotWrite;
  }
  return r;
}

FileResult data_job(const Plan &p, size_t k) {
  const std::string &name = p.files[k];
  Checked c = check_file(p.options, name.c_str());
  FileResult r;
  r.status = c.ok ? EXIT_OK : EXIT_FAIL;
  r.err = c.err;
  review_book(p, k, c, r);
  if (p.format == Format::json) {
    r.out = json_line(c, name);
  } else if (p.format == Format::markdown) {
    count_book(c, k, r);
    r.out = markdown_queries(c, name, p.max_rows, p.only_new);
    r.listable = open_listed(c, p.only_new);
    r.listed = std::min(r.listable, p.max_rows);
  } else {
    r.out = sarif_results(c, name, p.cwd, p.only_new, r.left, r.results);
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

// Each thread's books leave the free memory of its heap in pieces, which
// the allocator keeps: over thousands of books on many threads that grew
// the peak to twice that of a hundred. Now and then it is given back.
void give_back_memory(size_t k) {
  constexpr size_t kBooksBetween = 64;
  if (k % kBooksBetween == kBooksBetween - 1) malloc_trim(0);
}

// The first n items of a Markdown list, one a line.
std::string_view first_items(const std::string &list, size_t n) {
  size_t end = 0;
  for (size_t k = 0; k < n && end < list.size(); k++) end = list.find('\n', end) + 1;
  return std::string_view(list).substr(0, end);
}

// What the summary and the index gather as the books come in: their counts, and the first open queries.
struct Collection {
  MarkdownRun md;
  Titles titles;

  // Room for every book's counts, and a title of this many bytes each, made before any is checked.
  static constexpr size_t kTitleBytes = 64;
  void reserve(const Plan &p) {
    md.files = &p.files;
    md.max_rows = p.max_rows;
    md.only_new = p.only_new;
    if (p.format != Format::markdown && p.index.empty()) return;
    md.books.reserve(p.files.size());
    titles.text.reserve(p.index.empty() ? 0 : p.files.size() * kTitleBytes);
  }
  void take(FileResult &r) {
    if (!r.summary) return;
    titles.add(*r.summary, r.title);
    md.books.push_back(*r.summary);
    md.tally.merge(r.tally);
  }
  void take_items(const FileResult &r) {
    size_t room = md.max_rows - md.listed;
    size_t n = std::min(room, r.listed);
    md.queries += first_items(r.out, n);
    md.listed += n;
    md.unlisted += r.listable - n;
  }
};

// Writes the index page, or false.
bool write_index_of(const Plan &p, const Collection &c) {
  if (p.index.empty()) return true;
  IndexData data{p.files, c.md.books, c.titles, c.md.tally};
  return write_index_to(p.index, data);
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
  if (p.format == Format::sarif) log.begin(p.cwd, p.category);
  int status = EXIT_OK;
  size_t open = 0, fresh = 0;
  LeftOut left;
  Collection all;
  all.reserve(p);
  auto job = [&](size_t k) { return data ? data_job(p, k) : page_job(p, k); };
  run_in_order<FileResult>(p.files.size(), threads, job, [&](size_t k, FileResult &r) {
    give_back_memory(k);
    status = std::max(status, r.status);
    open += r.open;
    fresh += r.fresh;
    left.add(r.left);
    all.take(r);
    if (p.format == Format::sarif) {
      log.add_results(r.out, r.results);
      if (!r.notification.empty()) log.add_notification(r.notification);
    } else if (p.format == Format::markdown) {
      all.take_items(r);
    } else {
      out.write(r.out.data(), r.out.size());
    }
    out.flush();
    err.write(r.err.data(), r.err.size());
    err.flush();
  });
  if (!write_index_of(p, all)) {
    err.puts(kCannotWrite);
    status = EXIT_FAIL;
  }
  status = final_status(p, status, open, fresh);
  if (p.format == Format::sarif) log.end(status, p.only_new ? &left : nullptr);
  if (p.format == Format::markdown) write_markdown(out, all.md);
  bool written = out.flush();
  if (fd != STDOUT_FILENO && close(fd) != 0) written = false;
  if (!written && data) {
    err.puts(kCannotWrite);
    status = EXIT_FAIL;
  }
  if (p.format == Format::sarif) err.puts(log.limit_warnings().c_str());
  err.flush();
  return status;
}


}  // namespace scrutext::view

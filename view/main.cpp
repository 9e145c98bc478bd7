// scrutext-view: checks e-texts as scrutext does and writes each text with
// its queries in place as an HTML page, or the queries of all of them as
// JSON Lines or as one SARIF log.
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "core/check.h"
#include "jsonl.h"
#include "options.h"
#include "pages.h"
#include "pool.h"
#include "sarif.h"
#include "texts.h"

using namespace scrutext;
using namespace scrutext::view;

namespace {

constexpr int kExitUsage = 2;

// What the command line asks for, once it is known to be sound.
struct Plan {
  Format format = Format::html;
  const char *output = nullptr;
  std::vector<std::string> files;
  std::vector<std::string> pages;  // with --output-dir: the page of each file
  int pswit[kSwitchCount] = {};
  std::string cwd;
};

// What one file gives: its part of the output, and its messages.
struct FileResult {
  int status = EXIT_OK;
  std::string out, err, notification;
};

void put_help(Output &out) {
  for (const char *const *line = kViewHelp; *line != nullptr; line++) out.puts(*line);
}

int usage(const std::string &why) {
  Output err(STDERR_FILENO);
  err.puts(why.c_str());
  put_help(err);
  err.flush();
  return kExitUsage;
}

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

// The plan of a command line, or why it is wrong.
std::string make_plan(const ViewOptions &o, Plan &p) {
  if (!o.error.empty()) return o.error;
  std::vector<const char *> rest = o.rest;
  int count = static_cast<int>(rest.size());
  int first = parse_switches(p.pswit, count, rest.data());
  adjust_switches(p.pswit);
  for (int k = first; k < count; k++) {
    if (rest[static_cast<size_t>(k)][0] == '-') return with_arg(kSwitchAfterFile, rest[static_cast<size_t>(k)]);
    p.files.emplace_back(rest[static_cast<size_t>(k)]);
  }
  if (p.files.empty()) return {};  // the help alone
  p.format = o.format;
  p.output = o.output;
  if (p.format == Format::html && p.files.size() > 1 && o.output != nullptr) return kOneOutputFile;
  if (p.format == Format::html && p.files.size() > 1 && o.output_dir == nullptr) return kPagesNeedDir;
  if (o.output_dir != nullptr) return plan_pages(p, o.output_dir);
  return {};
}

FileResult page_job(const Plan &p, size_t k) {
  Checked c = check_file(p.pswit, p.files[k].c_str());
  if (!c.ok) return {EXIT_FAIL, std::move(c.report), std::move(c.err), {}};
  const char *path = p.pages.empty() ? p.output : p.pages[k].c_str();
  if (write_page_to(path, c.book)) return {};
  return {EXIT_FAIL, {}, kCannotWrite, {}};
}

FileResult data_job(const Plan &p, size_t k) {
  const std::string &name = p.files[k];
  Checked c = check_file(p.pswit, name.c_str());
  FileResult r{c.ok ? EXIT_OK : EXIT_FAIL, {}, c.err, {}};
  if (p.format == Format::json) {
    r.out = json_line(c, name);
  } else {
    r.out = sarif_results(c, name, p.cwd);
    if (!c.ok) r.notification = sarif_notification(c, name, p.cwd);
  }
  return r;
}

std::string current_dir() {
  std::vector<char> buf(4096);
  return getcwd(buf.data(), buf.size()) != nullptr ? std::string(buf.data()) : std::string();
}

// Runs the plan with the given threads; the status of the whole run.
int run(const Plan &p, unsigned threads) {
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
  auto job = [&](size_t k) { return data ? data_job(p, k) : page_job(p, k); };
  run_in_order<FileResult>(p.files.size(), threads, job, [&](size_t, FileResult &r) {
    status = std::max(status, r.status);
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

}  // namespace

int main(int argc, char **argv) {
  ViewOptions o = take_view_options(argc, argv);
  if (o.help && o.error.empty()) {
    Output out(STDOUT_FILENO);
    put_help(out);
    return out.flush() ? EXIT_OK : EXIT_FAIL;
  }
  Plan p;
  std::string wrong = make_plan(o, p);
  if (!wrong.empty() || p.files.empty()) return usage(wrong);
  if (!p.pages.empty() && mkdir(o.output_dir, 0777) != 0 && errno != EEXIST) {
    Output err(STDERR_FILENO);
    err.puts(kCannotWrite);
    err.flush();
    return EXIT_FAIL;
  }
  p.cwd = current_dir();
  return run(p, threads_for(o.jobs, p.files.size()));
}

#include "fuzz_run.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "core/check.h"
#include "switches/switches.h"

namespace scrutext::fuzz {

namespace {

// Writes the text report, as main does, and records what it heard.
class Recorder : public TextReport {
 public:
  Recorder(Output &out, Output &err, const Options &o, CheckResult &res)
      : TextReport(out, err, o), overview_(o.overview), res_(res) {}
  bool wants_queries() const override { return true; }
  void query(const QueryEvent &q) override {
    res_.queries.push_back({q.msg, q.kind, q.line, q.column, query_message(q)});
    if (!overview_) TextReport::query(q);
  }
  void reading(bool utf8, int64_t, int64_t) override { res_.utf8 = utf8; }
  bool wants_lines() const override { return true; }
  void line(int64_t number, const char *text, int len) override {
    if (number != ++res_.lines_seen) fail("lines shown out of order", std::to_string(number));
    res_.line_bytes.append(text, static_cast<size_t>(len));
    res_.line_ends.push_back(res_.line_bytes.size());
  }
  void summary(const SummaryEvent &e) override {
    res_.linecnt = e.lines_read;
    res_.checked_linecnt = e.lines_checked;
    TextReport::summary(e);
  }

 private:
  bool overview_;
  CheckResult &res_;
};

// Writes all of data to fd; stops early when the reader has gone.
void write_all(int fd, const char *data, size_t len) {
  while (len > 0) {
    ssize_t n = write(fd, data, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    len -= static_cast<size_t>(n);
  }
}

}  // namespace

// The size of the blocks in which the input is read.
constexpr size_t kInputBlock = 1 << 17;

FuzzCase split_input(const uint8_t *data, size_t size) {
  const size_t head = size < 2 ? size : 2;
  unsigned mask = 0;
  for (size_t k = 0; k < head; k++) mask |= static_cast<unsigned>(data[k]) << (8 * k);
  FuzzCase c;
  c.switches = "-";
  for (int k = 0; k < kSwitchCount; k++)
    if ((mask >> k) & 1u) c.switches += kSwitchLetters[k];

  // With bit 11, spaces before the bytes move them across the end of the
  // first input block, at the point that bits 12 to 15 choose.
  const size_t len = size - head;
  if ((mask >> 11) & 1u) c.text.assign(kInputBlock - len * ((mask >> 12) & 15u) / 16, ' ');
  c.text.append(reinterpret_cast<const char *>(data + head), len);
  return c;
}

CheckResult check_file(const char *path, const std::vector<std::string> &switches) {
  CheckResult res;
  auto out = std::make_unique<Output>();
  auto err = std::make_unique<Output>();
  Options opt;

  SwitchLetters letters;
  for (const std::string &s : switches) {
    if (s.empty() || s[0] != '-') fail("a switch argument without its '-'", s);
    add_switch_argument(letters, s.c_str());
  }
  apply_switches(letters, opt);

  err->puts(kAnnouncement);
  Recorder recorder(*out, *err, opt, res);
  int status = check(Source::file(path), opt, recorder);
  if (!out->flush()) {
    err->puts(kCannotWrite);
    status = EXIT_FAIL;
  }
  err->flush();

  res.status = status;
  res.out = out->text();
  res.err = err->text();
  res.options = opt;
  return res;
}

MemFile::MemFile(const std::string &text) {
  fd_ = memfd_create("scrutext-fuzz", MFD_CLOEXEC);
  if (fd_ < 0) fail("memfd_create failed");
  write_all(fd_, text.data(), text.size());
  snprintf(path_, sizeof path_, "/proc/self/fd/%d", fd_);
}

MemFile::~MemFile() { close(fd_); }

CheckResult check_pipe(const std::string &text, const std::vector<std::string> &switches) {
  // The feeder must see a write error, not a signal, if the reader stops early.
  static const bool ignored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  (void)ignored;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) fail("pipe failed");
  std::thread feeder([&] {
    write_all(fds[1], text.data(), text.size());
    close(fds[1]);
  });
  char path[32];
  snprintf(path, sizeof path, "/proc/self/fd/%d", fds[0]);
  CheckResult res = check_file(path, switches);
  close(fds[0]);
  feeder.join();
  return res;
}

void fail(const char *what, const std::string &detail) {
  fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.c_str());
  abort();
}

}  // namespace scrutext::fuzz

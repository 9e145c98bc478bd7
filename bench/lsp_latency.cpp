// lsp_latency: how fast scrutext-lsp answers an edit, and how much memory
// it takes, on generated books of 1 and 10 MB.
//
//   lsp_latency SERVER GENTEXT [CHANGES]
//
// It starts the server as an editor would, opens a book that GENTEXT makes
// (the UTF-8 kind: curly quotes, dashes, a byte order mark), then makes
// CHANGES (at least 20, 25 unless given) small edits one after another, in
// lines all through the book, each an incremental didChange, and times each
// from the write of the change to the read of its publishDiagnostics. It
// prints the median and the server's peak memory against the targets: on
// 1 MB at most 30 ms, on 10 MB at most 300 ms; memory at most three times
// the book plus 24 MB. Exit status 1 when a target is missed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lsp/framing.h"
#include "lsp/rpc.h"

namespace {

using scrutext::lsp::json;
using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int in = -1, out = -1;  // its standard input and output
};

Child spawn(const char *program) {
  int to[2], from[2];
  if (pipe(to) != 0 || pipe(from) != 0) std::exit(2);
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    dup2(to[0], 0);
    dup2(from[1], 1);
    close(to[1]);
    close(from[0]);
    execl(program, program, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(to[0]);
  close(from[1]);
  c.in = to[1];
  c.out = from[0];
  return c;
}

void send(const Child &c, const json &message) {
  std::string s = scrutext::lsp::frame(message.dump());
  for (size_t done = 0; done < s.size();) {
    ssize_t n = write(c.in, s.data() + done, s.size() - done);
    if (n <= 0) std::exit(2);
    done += static_cast<size_t>(n);
  }
}

std::string generate(const char *gentext, int megabytes) {
  std::string cmd = std::string(gentext) + " utf8 " + std::to_string(megabytes);
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) std::exit(2);
  std::string text;
  char buf[1 << 16];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  pclose(p);
  return text;
}

// Peak resident memory of a process, in bytes.
long long peak_memory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  return -1;
}

struct Figures {
  double open_ms, median_ms, worst_ms;
  long long memory;
  size_t diagnostics;
};

Figures measure(const char *server, const std::string &text, int changes) {
  Child c = spawn(server);
  scrutext::lsp::FrameReader reader([&](char *buf, size_t n) {
    ssize_t got = read(c.out, buf, n);
    return got > 0 ? static_cast<size_t>(got) : 0;
  });
  // Waits for the diagnostics of this version; their number.
  auto published = [&](int64_t version) -> size_t {
    for (;;) {
      scrutext::lsp::Frame f = reader.next();
      if (f.end) std::exit(2);
      if (!f.has_body) continue;
      json m = json::parse(f.body);
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"].value("version", -1) == version)
        return m["params"]["diagnostics"].size();
    }
  };
  const char *uri = "file:///book.txt";
  send(c, {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
  send(c, {{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}});
  auto t0 = Clock::now();
  send(c, {{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
           {"params", {{"textDocument", {{"uri", uri}, {"languageId", "text"}, {"version", 1}, {"text", text}}}}}});
  Figures f{};
  f.diagnostics = published(1);
  f.open_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  std::vector<double> times;
  for (int k = 0; k < changes; ++k) {
    // Into a line among the first half, then out of it again.
    int64_t line = static_cast<int64_t>((static_cast<size_t>(k / 2) * 7919u) % (lines / 2) + 40);
    json start = {{"line", line}, {"character", 0}};
    json end = {{"line", line}, {"character", k % 2 ? 1 : 0}};
    json change = {{"range", {{"start", start}, {"end", end}}}, {"text", k % 2 ? "" : "x"}};
    int64_t version = k + 2;
    auto t = Clock::now();
    send(c, {{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
             {"params", {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", {change}}}}});
    published(version);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
  }
  f.memory = peak_memory(c.pid);
  send(c, {{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}});
  send(c, {{"jsonrpc", "2.0"}, {"method", "exit"}});
  close(c.in);
  waitpid(c.pid, nullptr, 0);
  close(c.out);
  std::sort(times.begin(), times.end());
  f.median_ms = times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
  f.worst_ms = times.back();
  return f;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lsp_latency SERVER GENTEXT [CHANGES]\n");
    return 2;
  }
  int changes = argc > 3 ? std::max(20, std::atoi(argv[3])) : 25;
  bool met = true;
  for (int mb : {1, 10}) {
    std::string text = generate(argv[2], mb);
    Figures f = measure(argv[1], text, changes);
    double limit_ms = mb == 1 ? 30 : 300;
    double mem_mb = static_cast<double>(f.memory) / (1 << 20);
    double mem_limit = 3.0 * static_cast<double>(text.size()) / (1 << 20) + 24;
    bool ok = f.median_ms <= limit_ms && mem_mb <= mem_limit;
    met = met && ok;
    std::printf("%2d MB book (%zu diagnostics): open %.0f ms; didChange to publishDiagnostics, median of %d %.1f ms "
                "(worst %.1f, target %.0f); peak memory %.1f MB (target %.1f): %s\n",
                mb, f.diagnostics, f.open_ms, changes, f.median_ms, f.worst_ms, limit_ms, mem_mb, mem_limit,
                ok ? "met" : "NOT met");
  }
  return met ? 0 : 1;
}

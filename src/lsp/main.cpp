// scrutext-lsp: scrutext as a language server, over standard input and output.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "lsp/framing.h"
#include "lsp/reviewjudgments.h"
#include "lsp/run.h"
#include "lsp/server.h"
#include "lsp/transport.h"

#ifndef SCRUTEXT_VERSION
#define SCRUTEXT_VERSION "0"
#endif

namespace {

const char kUsage[] =
    "usage: scrutext-lsp [--stdio]\n"
    "A language server that checks plain-text e-books as scrutext does; an editor\n"
    "starts it and speaks the Language Server Protocol over its standard input\n"
    "and output. See scrutext-lsp(1).\n";

// A message of more than this many bytes is given back to the system once handled.
constexpr size_t kLargeBody = 1 << 20;

size_t read_stdin(char *buf, size_t n) {
  for (;;) {
    ssize_t got = ::read(0, buf, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) return 0;
  }
}

}  // namespace

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stdio") == 0) continue;  // what many clients pass
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("scrutext-lsp %s\n", SCRUTEXT_VERSION);
      return 0;
    }
    std::fputs(kUsage, std::strcmp(argv[i], "--help") == 0 ? stdout : stderr);
    return std::strcmp(argv[i], "--help") == 0 ? 0 : 1;
  }
  // Each version of a book is a new block of megabytes. Left to itself,
  // malloc raises its mmap threshold after the first is freed and keeps
  // later ones on a heap it does not give back; a fixed threshold returns
  // each to the system when it goes.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  // A client that goes away must end the server through its input, not kill it.
  std::signal(SIGPIPE, SIG_IGN);
  scrutext::lsp::FdTransport out(1);
  scrutext::lsp::Server server(out, scrutext::lsp::run_check, std::make_unique<scrutext::lsp::ReviewJudgments>());
  scrutext::lsp::FrameReader reader(read_stdin);
  for (;;) {
    scrutext::lsp::Frame frame = reader.next();
    bool end = frame.end;
    bool large = frame.body.size() > kLargeBody;
    int status = server.handle(std::move(frame));
    // A parsed message is many small blocks, which malloc keeps once freed.
    if (large) malloc_trim(0);
    if (status >= 0) return status;
    if (end) return server.end_status();
  }
}

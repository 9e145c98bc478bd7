// Where the server's messages go: standard output in the program, a list
// in the tests. Both threads of the server send, so a transport takes one
// whole message at a time.
#pragma once

#include <mutex>

#include "lsp/rpc.h"

namespace scrutext::lsp {

class Transport {
 public:
  virtual ~Transport() = default;
  virtual void send(const json &message) = 0;
};

// Frames each message onto a file descriptor.
class FdTransport : public Transport {
 public:
  explicit FdTransport(int fd) : fd_(fd) {}
  void send(const json &message) override;

 private:
  int fd_;
  std::mutex mutex_;
};

}  // namespace scrutext::lsp

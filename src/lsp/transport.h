// Where the server's messages go: standard output in the program, a list
// in the tests. Both threads of the server send, so a transport takes one
// whole message at a time.
#pragma once

#include <mutex>
#include <string>

#include "lsp/rpc.h"

namespace scrutext::lsp {

class Transport {
 public:
  virtual ~Transport() = default;
  // A message already serialized, as the many diagnostics of a book are.
  virtual void send_text(std::string body) = 0;
  void send(const json &message) { send_text(serialize(message)); }
};

// Frames each message onto a file descriptor.
class FdTransport : public Transport {
 public:
  explicit FdTransport(int fd) : fd_(fd) {}
  void send_text(std::string body) override;

 private:
  int fd_;
  std::mutex mutex_;
};

}  // namespace scrutext::lsp

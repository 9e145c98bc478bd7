#include "lsp/transport.h"

#include <unistd.h>

#include <cerrno>

#include "lsp/framing.h"

namespace scrutext::lsp {

void FdTransport::send_text(std::string body) {
  std::string out = frame(body);
  body = std::string();
  std::lock_guard lock(mutex_);
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the client has gone; reading will end too
    done += static_cast<size_t>(n);
  }
}

}  // namespace scrutext::lsp

#include "review/digest.h"

#include <nettle/sha2.h>

#include <algorithm>

namespace scrutext::review {

void sha256_hex(std::string_view data, size_t bytes, char *out) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, data.size(), reinterpret_cast<const uint8_t *>(data.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  static const char kHex[] = "0123456789abcdef";
  for (size_t k = 0; k < std::min(bytes, sizeof digest); k++) {
    *out++ = kHex[digest[k] >> 4];
    *out++ = kHex[digest[k] & 15];
  }
}

std::string sha256_hex(std::string_view data) {
  std::string out(2 * SHA256_DIGEST_SIZE, '0');
  sha256_hex(data, SHA256_DIGEST_SIZE, out.data());
  return out;
}

}  // namespace scrutext::review

/*
 * Hashes bytes with nettle and spells digests as text, in base64url or hexadecimal.
 */
#include "review/digest.h"

#include <nettle/sha2.h>

#include <algorithm>

namespace scrutext::review {

Digest sha256(std::string_view data, size_t bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, data.size(), reinterpret_cast<const uint8_t *>(data.data()));
  Digest d{};
  // Nettle writes only the length asked for, so the bytes past it keep the zeros d began with.
  sha256_digest(&ctx, std::min(bytes, d.size()), d.data());
  return d;
}

void put_base64url(const Digest &digest, size_t bytes, char *out) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // Only whole groups of three are written: 12 bytes give 16 characters, with no terminating NUL.
  for (size_t k = 0; k + 3 <= std::min(bytes, digest.size()); k += 3) {
    uint32_t v = uint32_t{digest[k]} << 16 | uint32_t{digest[k + 1]} << 8 | digest[k + 2];
    for (int shift = 18; shift >= 0; shift -= 6) *out++ = kDigits[(v >> shift) & 63];
  }
}

std::string sha256_hex(std::string_view data) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : sha256(data)) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace scrutext::review

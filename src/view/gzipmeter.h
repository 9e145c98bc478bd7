// How large a stream would be gzipped, as gzip's default level makes it:
// what code scanning counts against its limit on an upload. Measuring
// stops once the size passes a bound, so that a huge log costs no more to
// measure than one just over it.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

namespace scrutext::view {

class GzipMeter {
 public:
  explicit GzipMeter(uint64_t bound);
  ~GzipMeter();
  GzipMeter(const GzipMeter &) = delete;
  GzipMeter &operator=(const GzipMeter &) = delete;

  void add(const char *s, size_t n);
  // The gzipped size of all that was added: exact, or at least the bound when past().
  uint64_t finish();
  bool past() const { return size_ > bound_; }

 private:
  void deflate_some(int flush);

  z_stream z_{};
  bool ready_ = false;
  uint64_t bound_, size_ = 0;
};

}  // namespace scrutext::view

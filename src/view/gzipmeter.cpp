#include "view/gzipmeter.h"

namespace scrutext::view {

namespace {

constexpr int kGzipWindow = 15 + 16;  // a gzip wrapper, as gzip writes
constexpr int kMemLevel = 8;
constexpr size_t kScratch = 1 << 16;

}  // namespace

GzipMeter::GzipMeter(uint64_t bound) : bound_(bound) {
  ready_ = deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

GzipMeter::~GzipMeter() {
  if (ready_) deflateEnd(&z_);
}

void GzipMeter::deflate_some(int flush) {
  unsigned char scratch[kScratch];  // what deflate writes is counted, never kept
  do {
    z_.next_out = scratch;
    z_.avail_out = kScratch;
    int rc = deflate(&z_, flush);
    size_ += kScratch - z_.avail_out;
    if (rc == Z_STREAM_END || rc == Z_STREAM_ERROR) return;
  } while (z_.avail_out == 0 || (flush == Z_FINISH));
}

void GzipMeter::add(const char *s, size_t n) {
  if (!ready_ || past()) return;
  while (n > 0) {
    // zlib counts its input in an unsigned int.
    unsigned part = static_cast<unsigned>(n < kScratch ? n : kScratch);
    z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(s));
    z_.avail_in = part;
    deflate_some(Z_NO_FLUSH);
    s += part;
    n -= part;
  }
}

uint64_t GzipMeter::finish() {
  if (ready_ && !past()) {
    z_.next_in = nullptr;
    z_.avail_in = 0;
    deflate_some(Z_FINISH);
  }
  return size_;
}

}  // namespace scrutext::view

// The first pass's walk over its pieces: the vector walks must find
// exactly what the byte by byte walk finds.
#include "survey/piecescan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace scrutext;

namespace {

// The bytes of a piece, with the room past them that the walks may read.
std::vector<unsigned char> padded(const std::string &bytes) {
  std::vector<unsigned char> b(bytes.begin(), bytes.end());
  b.resize(bytes.size() + kPieceReadPast + 32, 'x');
  return b;
}

void expect_same(const PieceScan &want, const PieceScan &got, const char *walk) {
  EXPECT_EQ(got.len, want.len) << walk;
  EXPECT_EQ(got.letters, want.letters) << walk;
  EXPECT_EQ(got.flags, want.flags) << walk;
}

// Every walk this machine can do against the byte by byte one.
void expect_walks_agree(const std::string &bytes, size_t bound) {
  const std::vector<unsigned char> b = padded(bytes);
  const PieceScan want = scan_piece_plain(b.data(), bound);
#if defined(__SSE2__)
  expect_same(want, scan_piece_sse2(b.data(), bound), "sse2");
  if (__builtin_cpu_supports("avx2")) expect_same(want, scan_piece_avx2(b.data(), bound), "avx2");
#endif
  expect_same(want, PieceScanner()(b.data(), bound), "chosen");
}

TEST(PieceScan, PlainWalkFindsWhatTheLineHolds) {
  const std::vector<unsigned char> b = padded("Ab-c.,\xe9 *J\r\nnext");
  const PieceScan s = scan_piece_plain(b.data(), 100);
  EXPECT_EQ(s.len, 12u);
  EXPECT_EQ(s.letters, 4u);   // A, b, c, J: the accented byte is not counted here
  EXPECT_EQ(s.flags, unsigned{PieceScan::LF | PieceScan::HIGH | PieceScan::MARKS | PieceScan::DASH |
                              PieceScan::STOP_COMMA});
  const PieceScan plain = scan_piece_plain(padded("plain words\n").data(), 100);
  EXPECT_EQ(plain.flags, unsigned{PieceScan::LF});
  EXPECT_EQ(plain.letters, 10u);
}

TEST(PieceScan, BoundCutsThePiece) {
  const std::vector<unsigned char> b = padded("abcdef\n");
  const PieceScan s = scan_piece_plain(b.data(), 4);
  EXPECT_EQ(s.len, 4u);
  EXPECT_FALSE(s.has(PieceScan::LF));
  EXPECT_EQ(s.letters, 4u);
}

// Each byte value at each place of the chunks, in lines of several
// lengths, with and without a line feed and with bounds that cut them.
TEST(PieceScan, VectorWalksAgreeForEveryByteAndPlace) {
  for (int value = 0; value < 256; value++)
    for (size_t len : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 70u})
      for (size_t at = 0; at < len; at += (len > 40 ? 7 : 1)) {
        std::string line(len, 'a');
        line[at] = static_cast<char>(value);
        expect_walks_agree(line + "\r\nrest", 5000);
        expect_walks_agree(line, len);          // cut at the bound
        expect_walks_agree(line + ".,", len);   // the byte after the piece
        expect_walks_agree(line, at);           // cut before the byte
      }
}

TEST(PieceScan, VectorWalksAgreeOnMixedText) {
  uint32_t seed = 7;
  const char alphabet[] = "aZ .,-*jJ\r\n\t\0\x80\xe9\xff";
  for (unsigned round = 0; round < 2000; round++) {
    std::string bytes;
    const size_t len = round % 300;
    for (size_t k = 0; k < len; k++) {
      seed = seed * 1103515245u + 12345u;
      bytes += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    expect_walks_agree(bytes, len);
    expect_walks_agree(bytes, len / 2);
  }
}

TEST(PieceScan, LongestPieceCountsEveryLetter) {
  const std::string line(kPieceScanMax, 'q');
  expect_walks_agree(line, kPieceScanMax);
  EXPECT_EQ(scan_piece_plain(padded(line).data(), kPieceScanMax).letters, kPieceScanMax);
}

// The batch walk leaves a last piece that runs on past the bytes given.
TEST(PieceScan, BatchStopsBeforeAnUnfinishedPiece) {
  const std::vector<unsigned char> b = padded("one\ntwo\r\nthr");
  PieceScan out[8];
  const size_t n = PieceScanner().pieces(b.data(), 12, 2046, out, 8);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(out[0].len, 4u);
  EXPECT_EQ(out[1].len, 5u);
  // A piece cut at the bound is whole.
  EXPECT_EQ(PieceScanner().pieces(b.data(), 12, 2, out, 8), 6u);
  // No more than cap.
  EXPECT_EQ(PieceScanner().pieces(b.data(), 12, 2046, out, 1), 1u);
}

}  // namespace

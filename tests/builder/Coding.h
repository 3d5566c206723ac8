// Writes the entropy codes of a slice. The tables here are on purpose not the library's, so that each checks the other.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace prores::test {

using Bytes = std::vector<uint8_t>;

// The quantised coefficients of one block, in scan order.
using Block = std::array<int32_t, 64>;

// Where a scan index lies in the block: 8 * vertical + horizontal frequency.
size_t FrequencyAt(size_t scanIndex, bool interlaced);

// A Rice code of order k up to a prefix of s zeros, then an exp-Golomb code of order e.
struct Code {
  uint32_t s, k, e;
};

constexpr Code kFirstDcCode = {0, 5, 6};
Code DcCodeAfter(int64_t delta);
Code RunCodeAfter(uint32_t run);
Code LevelCodeAfter(uint32_t levelCode);

class BitWriter {
 public:
  BitWriter& Put(uint64_t value, size_t count);
  // Noughts and ones; blanks are for the reader.
  BitWriter& Put(std::string_view digits);
  BitWriter& PutZeros(size_t count) { return Put(0, count); }
  BitWriter& PutCodeword(uint64_t value, Code code);
  BitWriter& PutBytes(const Bytes& bytes);

  // The last byte is filled with zeros.
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  size_t bitCount_ = 0;
};

Bytes EncodeComponent(const std::vector<Block>& blocks);
Bytes EncodeAlpha(const std::vector<uint16_t>& values, uint32_t alphaBits);

}  // namespace prores::test

/*
 * Encodes the coefficients of one component, or an alpha plane, as a string of bits.
 * EncodeComponent writes the DCs of its blocks first, then the ACs, taking one scan index through
 * every block before the next. Apart from the first DC, the code for a value depends on what was
 * coded before it, so a decoder has to track the same state. PutCodeword turns a value and its
 * Code into bits, and Put appends them, highest first.
 */
#include "builder/Coding.h"

#include <bit>
#include <cstdlib>

namespace prores::test {
namespace {

// Maps 0, -1, 1, -2, 2 to 0, 1, 2, 3, 4.
uint64_t ToUnsigned(int64_t value) { return static_cast<uint64_t>(value < 0 ? -2 * value - 1 : 2 * value); }

void PutDcs(BitWriter& out, const std::vector<Block>& blocks) {
  out.PutCodeword(ToUnsigned(blocks[0][0]), kFirstDcCode);
  int64_t previous = 3;
  for (size_t b = 1; b < blocks.size(); ++b) {
    const int64_t delta = int64_t{blocks[b][0]} - blocks[b - 1][0];
    // After a negative difference the sign is flipped: -3 after -2 is coded as 3, which ToUnsigned
    // makes 6.
    out.PutCodeword(ToUnsigned(previous < 0 ? -delta : delta), DcCodeAfter(previous));
    previous = delta;
  }
}

void PutAcs(BitWriter& out, const std::vector<Block>& blocks) {
  // The zero run carries on from one scan index to the next; zeros after the last level are not
  // written.
  uint32_t run = 0, previousRun = 4, previousLevel = 1;
  for (size_t scanIndex = 1; scanIndex < 64; ++scanIndex) {
    for (const Block& block : blocks) {
      const int32_t level = block[scanIndex];
      if (level == 0) {
        ++run;
        continue;
      }
      const auto levelCode = static_cast<uint32_t>(std::abs(level) - 1);
      out.PutCodeword(run, RunCodeAfter(previousRun)).PutCodeword(levelCode, LevelCodeAfter(previousLevel));
      out.Put(level < 0, 1);
      previousRun = run;
      previousLevel = levelCode;
      run = 0;
    }
  }
}

}  // namespace

size_t FrequencyAt(size_t scanIndex, bool interlaced) {
  // Octal: the two digits are the vertical and the horizontal frequency.
  static constexpr std::array<uint8_t, 64> kProgressive = {
      000, 001, 010, 011, 002, 003, 012, 013, 020, 021, 030, 031, 022, 023, 032, 033, 004, 005, 014, 024, 015, 006,
      007, 016, 025, 034, 035, 026, 017, 027, 036, 037, 040, 041, 050, 060, 051, 042, 043, 052, 061, 070, 071, 062,
      053, 044, 045, 054, 063, 072, 073, 064, 055, 046, 047, 056, 065, 074, 075, 066, 057, 067, 076, 077};
  const size_t k = kProgressive[scanIndex];
  return interlaced ? k % 8 * 8 + k / 8 : k;
}

Code DcCodeAfter(int64_t delta) {
  switch (std::abs(delta)) {
    case 0: return {0, 0, 1};
    case 1: return {0, 1, 2};
    case 2: return {1, 2, 3};
    default: return {0, 3, 4};
  }
}

Code RunCodeAfter(uint32_t run) {
  if (run <= 4) return {2 - run / 2, 0, 1};
  if (run <= 14) return {run <= 8 ? 1U : 0U, 1, 2};
  return {0, 2, 3};
}

Code LevelCodeAfter(uint32_t levelCode) {
  if (levelCode == 0) return {2, 0, 2};
  if (levelCode <= 3) return {levelCode % 3, 0, 1};
  return levelCode <= 7 ? Code{0, 1, 2} : Code{0, 2, 3};
}

BitWriter& BitWriter::Put(uint64_t value, size_t count) {
  for (; count > 0; --count, ++bitCount_) {
    if (bitCount_ % 8 == 0) bytes_.push_back(0);
    // PutZeros may ask for more than 64 bits; shifting by that much is undefined, so those places
    // stay zero.
    if (count <= 64 && (value >> (count - 1) & 1)) bytes_.back() |= static_cast<uint8_t>(0x80 >> bitCount_ % 8);
  }
  return *this;
}

BitWriter& BitWriter::Put(std::string_view digits) {
  for (const char digit : digits) {
    if (digit != ' ') Put(digit == '1', 1);
  }
  return *this;
}

// With {0, 3, 4} the values 0 to 7 are Rice codes, 5 giving 1 101. From 8 on the exp-Golomb part
// starts: 8 has bits = 16, width 5 and one leading zero, giving 0 10000.
BitWriter& BitWriter::PutCodeword(uint64_t value, Code code) {
  const uint64_t riceValues = uint64_t{code.s + 1} << code.k;
  if (value < riceValues) return PutZeros(value >> code.k).Put(1, 1).Put(value, code.k);
  const uint64_t bits = value - riceValues + (uint64_t{1} << code.e);
  const size_t width = std::bit_width(bits);
  return PutZeros(code.s + width - code.e).Put(bits, width);
}

BitWriter& BitWriter::PutBytes(const Bytes& bytes) {
  for (const uint8_t byte : bytes) Put(byte, 8);
  return *this;
}

Bytes EncodeComponent(const std::vector<Block>& blocks) {
  BitWriter out;
  PutDcs(out, blocks);
  PutAcs(out, blocks);
  return out.bytes();
}

Bytes EncodeAlpha(const std::vector<uint16_t>& values, uint32_t alphaBits) {
  const uint32_t shortBits = alphaBits == 8 ? 4 : 7;
  BitWriter out;
  int previous = (1 << alphaBits) - 1;
  for (size_t i = 0, run = 0; i < values.size(); i += run) {
    const int difference = values[i] - previous;
    const auto magnitude = static_cast<uint32_t>(std::abs(difference));
    // A first value equal to the opaque start has magnitude 0 and takes the long form, as the
    // short one stores magnitude - 1.
    if (magnitude >= 1 && magnitude <= 1U << (shortBits - 1)) {
      out.Put("0").Put(magnitude - 1, shortBits - 1).Put(difference < 0, 1);
    } else {
      out.Put("1").Put(static_cast<uint32_t>(difference), alphaBits);
    }
    previous = values[i];

    for (run = 1; i + run < values.size() && values[i + run] == previous;) ++run;
    if (run == 1) {
      out.Put("1");
    } else {
      // A 5-bit run starts with 0 and is not zero. A longer run, up to 2048, leaves the top five
      // of its 16 bits zero, which tells the forms apart.
      out.Put(run - 1, run <= 16 ? 5 : 16);
    }
  }
  return out.bytes();
}

}  // namespace prores::test

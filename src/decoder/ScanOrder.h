/*
 * Maps each frequency to its place in the coding order, for progressive and for interlaced frames.
 * The transforms look up a frequency here to find its coefficient, so the tables must not be
 * inverted.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace prores {

// The scan index of each frequency, at 8 * vertical + horizontal.
using ScanTable = std::array<uint32_t, 64>;

constexpr ScanTable ProgressiveScan = {
    0,  1,  4,  5,  16, 17, 21, 22,  //
    2,  3,  6,  7,  18, 20, 23, 28,  //
    8,  9,  12, 13, 19, 24, 27, 29,  //
    10, 11, 14, 15, 25, 26, 30, 31,  //
    32, 33, 37, 38, 45, 46, 53, 54,  //
    34, 36, 39, 44, 47, 52, 55, 60,  //
    35, 40, 43, 48, 51, 56, 59, 61,  //
    41, 42, 49, 50, 57, 58, 62, 63,
};

// Its transpose.
constexpr ScanTable InterlacedScan = [] {
  ScanTable scan{};
  // Frequency 1 reads entry 8 and gets scan index 2; frequency 8 reads entry 1 and gets 1.
  for (size_t k = 0; k < scan.size(); ++k) scan[k] = ProgressiveScan[k % 8 * 8 + k / 8];
  return scan;
}();

}  // namespace prores

/*
 * Paints two synthetic pictures, each as a closure from a pixel's column and row to 10-bit Y'CbCr
 * levels and an alpha from 0 to 1. The test card picks a region by relative position and converts
 * its R'G'B'; the natural picture sums layers of lattice noise directly in Y'CbCr. No state is
 * kept between calls, so pixels may be painted in any order.
 */
#include "builder/Pictures.h"

#include <algorithm>
#include <cmath>

namespace prores::test {
namespace {

Pixel FromRgb(double r, double g, double b, double alpha = 1) {
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  return {{64 + 876 * y, 512 + 896 * (b - y) / 1.8556, 512 + 896 * (r - y) / 1.5748}, alpha};
}

// From -1 to 1, unrelated from one point to the next.
double Hash(size_t x, size_t y, size_t seed) {
  uint64_t bits = x * 0x9e3779b97f4a7c15 + y * 0xc2b2ae3d27d4eb4f + seed * 0x165667b19e3779f9;
  bits = (bits ^ bits >> 31) * 0xbf58476d1ce4e5b9;
  return static_cast<double>((bits ^ bits >> 29) & 0xffff) / 32768 - 1;
}

// The same on a grid of 2^level pixels, and smooth in between.
double Noise(size_t x, size_t y, size_t level, size_t seed) {
  const size_t cell = size_t{1} << level, column = x >> level, row = y >> level;
  const auto fraction = [cell](size_t at) { return static_cast<double>(at & (cell - 1)) / static_cast<double>(cell); };
  const auto along = [&](size_t r) { return std::lerp(Hash(column, r, seed), Hash(column + 1, r, seed), fraction(x)); };
  // Neighbouring cells share their corner values, so the blend has no jump at a cell's edge.
  return std::lerp(along(row), along(row + 1), fraction(y));
}

}  // namespace

Painter TestCard(size_t width, size_t height) {
  return [w = static_cast<double>(width), h = static_cast<double>(height)](size_t x, size_t y) {
    const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
    if (v < 0.4) {
      const int bar = static_cast<int>(8 * u);
      // Bits of the bar number switch primaries off: bar 0 is white, bar 1 lacks blue and is
      // yellow, bar 7 is black.
      return FromRgb(!(bar & 2), !(bar & 4), !(bar & 1));
    }
    if (v < 0.7) {
      const int ramp = static_cast<int>((v - 0.4) / 0.075);
      const auto channel = [&](int own) { return ramp == 0 || ramp == own ? u : 0; };
      return FromRgb(channel(1), channel(2), channel(3));
    }
    if (u < 0.5) return FromRgb(1, 0.5, 0, 1 - 2 * u);
    // The radius less the distance from the centre, clamped to 0 to 1, makes the disc's edge one
    // pixel soft.
    if (u < 0.75)
      return FromRgb(0, 0.5, 1, std::clamp(0.12 * h - std::hypot((u - 0.625) * w, (v - 0.85) * h), 0.0, 1.0));
    const auto stripe = static_cast<double>((u < 0.875 ? x : y) % 2);
    return FromRgb(stripe, stripe, stripe);
  };
}

Painter NaturalPicture() {
  return [](size_t x, size_t y) {
    const double shape = Noise(x, y, 7, 0) + 0.3 * Noise(x, y, 5, 1);
    const double texture = 60 * Noise(x, y, 4, 2) + 25 * Noise(x, y, 2, 3) + 10 * Noise(x, y, 1, 4);
    // Outline and matte both turn at shape 0, so luma jumps by 120 where alpha passes 0.5.
    const double outline = shape > 0 ? 60 : -60, grain = Hash(x, y, 5);
    const double luma = 500 + 180 * shape + outline + (shape > 0 ? 1 : 0.3) * texture + 4 * grain;
    return Pixel{{luma, 512 + 70 * Noise(x, y, 6, 6) - outline / 2 + texture / 8 + grain,
                  512 + 70 * Noise(x, y, 6, 7) + outline / 2 - texture / 6 + Hash(x, y, 8)},
                 std::clamp(0.5 + 12 * shape, 0.0, 1.0)};
  };
}

}  // namespace prores::test

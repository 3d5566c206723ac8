/*
 * Turns an alpha width known at run time into the template argument of the quarter-size ARGB pair
 * converter, and hands it one chroma pointer for both chroma inputs.
 */
#include "PairConverters.h"

#include "writers/kernels4444/Kernels4444.h"

namespace prores::test {

template <OptimizationTarget P>
void ConvertPair(const Slice4444MacroblockWriter<P, float>& writer, uint32_t alphaBits, const uint16_t* alpha,
                 const int16_t* y, const int16_t* chroma, uint8_t* out) {
  // Any width other than 16 takes the 8-bit form.
  if (alphaBits == 16) return Convert4444QuarterARGB8PixelPair<16>(writer, alpha, y, chroma, chroma, out);
  return Convert4444QuarterARGB8PixelPair<8>(writer, alpha, y, chroma, chroma, out);
}

template void ConvertPair(const Writer4444&, uint32_t, const uint16_t*, const int16_t*, const int16_t*, uint8_t*);

}  // namespace prores::test

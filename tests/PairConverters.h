#pragma once

#include "writers/Writers.h"

namespace prores::test {

// Calls the pixel-pair converter of path P, which only code compiled for that path can name.
template <OptimizationTarget P>
void ConvertPair(const Slice4444MacroblockWriter<P, float>& writer, uint32_t alphaBits, const uint16_t* alpha,
                 const int16_t* y, const int16_t* chroma, uint8_t* out);

}  // namespace prores::test

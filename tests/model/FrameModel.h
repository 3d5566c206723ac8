// A plain decoder to hold the library against: one bit at a time, without tables, vectors or threads.
#pragma once

#include <string>

#include "model/Decoding.h"

namespace prores::test {

// Describes the first sample of `image` that is not what `frame` should give; empty when there is none. Any bytes are
// a frame. The request must be for Y'CbCr, and its path one that the processor runs.
//
// A sample must be exact wherever the arithmetic is fixed, and within single-precision error after an 8x8 inverse DCT.
std::string FirstDifference(FrameBytes frame, const Request& request, const Image& image);

}  // namespace prores::test

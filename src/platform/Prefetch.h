#pragma once

#include <prores/PixelBuffer.h>

namespace prores {

// Asks for the cache lines of pixels that are about to be written. They often lie in another core's cache, which last
// wrote or read them. Only a hint: it touches no memory, and does nothing where the processor lacks the instruction.
void PrefetchForWriting(const PixelBuffer& area);

}  // namespace prores

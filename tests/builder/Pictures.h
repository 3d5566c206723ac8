#pragma once

#include "builder/FrameBuilder.h"

namespace prores::test {

// From the top: eight colour bars; ramps of grey, red, green and blue; and a fade to transparent, beside a disc on
// nothing and beside stripes one pixel wide. In BT.709.
Painter TestCard(size_t width, size_t height);

// Stands in for a photograph: detail that falls off with frequency, sharp outlines and grain. Its alpha is a soft
// matte.
Painter NaturalPicture();

}  // namespace prores::test

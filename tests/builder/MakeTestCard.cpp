// Writes the sample frame to standard output: a 4:4:4 test card with 16-bit alpha.
#include <cstdio>

#include "builder/Pictures.h"

int main() {
  using namespace prores::test;
  const FrameFormat format = {.width = 640, .height = 360, .chroma = 3, .alpha = 2};
  const Bytes frame = EncodePicture(format, TestCard(format.width, format.height));
  return std::fwrite(frame.data(), frame.size(), 1, stdout) == 1 && std::fflush(stdout) == 0 ? 0 : 1;
}

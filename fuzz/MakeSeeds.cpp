// Fills the current folder with the fuzzer's first inputs: small frames of every format, under every request.
#include <fstream>
#include <random>
#include <string>

#include "FuzzInput.h"
#include "builder/Pictures.h"

int main() {
  using namespace prores::test;
  // The fixed seed makes repeated runs of one build write the same files.
  std::minstd_rand engine(1);
  const auto below = [&](uint32_t limit) { return static_cast<uint32_t>(engine() % limit); };
  for (uint32_t seed = 0; seed < 400; ++seed) {
    // Every eighth seed may be up to 250 wide: 16 by 2 macroblocks, the 32 that the fuzzer accepts
    // at most. The product leaves interlace at 0 in about five of eight draws.
    FrameFormat format = {.width = 1 + below(seed % 8 ? 40 : 250),
                          .height = 1 + below(32),
                          .chroma = 2 + below(2),
                          .interlace = below(2) * below(4),
                          .alpha = below(3),
                          .log2SliceWidth = below(4)};
    Matrix matrix;
    for (uint8_t& weight : matrix) weight = static_cast<uint8_t>(2 + below(30));
    if (below(3) == 0) format.lumaMatrix = matrix;
    if (below(3) == 0) format.chromaMatrix = matrix;

    Bytes input(FuzzInput::kChoiceBytes);
    // Staying below 240 keeps the reduction within 0 to 3 and never asks for a short stride, which
    // starts at 248.
    for (uint8_t& choice : input) choice = static_cast<uint8_t>(below(240));
    const Bytes frame = seed % 2 ? RandomFrame(format, seed) : EncodePicture(format, NaturalPicture(), 40);
    input.insert(input.end(), frame.begin(), frame.end());
    std::ofstream file("seed-" + std::to_string(seed), std::ios::binary);
    if (!file.write(reinterpret_cast<const char*>(input.data()), std::ssize(input))) return 1;
  }
}

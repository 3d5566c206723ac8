// A fuzzer input is a frame, after a few bytes that choose the request.
#pragma once

#include "model/Decoding.h"

namespace prores::test {

struct FuzzInput {
  static constexpr size_t kChoiceBytes = 4;

  // Most choices are valid ones.
  explicit FuzzInput(FrameBytes bytes) {
    constexpr std::array kDepths = {8U, 16U, 10U, 15U, 8U, 16U, 12U, 0U};
    const auto choice = [bytes](size_t i) { return Field(bytes, i, 1); };
    request = {.reduction = choice(0) < 240 ? choice(0) % 4 : choice(0),
               .depth = kDepths[choice(1) % kDepths.size()],
               .coding = static_cast<ColorCoding>(choice(2) % 6)};
    padding = choice(3) % 4;
    bottomUp = choice(3) & 4;
    shortStride = choice(3) >= 248;
    if (bytes.size() > kChoiceBytes) frame.assign(bytes.begin() + kChoiceBytes, bytes.end());
  }

  Request request;
  size_t padding;
  bool bottomUp;
  bool shortStride;
  Bytes frame;  // A copy, so that the sanitizer sees both of its ends.
};

}  // namespace prores::test

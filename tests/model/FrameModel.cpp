/*
 * Decodes a frame into two images, the lower and the upper bound of each output sample, and looks
 * for the first sample of a given image outside them. Each slice goes from codewords to
 * coefficient blocks, through BlockModel to a range per sample, and through the conversions of
 * PixelModel.h into both images. Bits and Field read zeros beyond the data, so truncated input
 * still runs to an end. A slice with a damaged component writes nothing, which leaves the fill
 * value as both bounds.
 */
#include "model/FrameModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "builder/FrameBuilder.h"
#include "model/PixelModel.h"

namespace prores::test {
namespace {

// A count from a damaged header may pass the end; the result is then empty, where subspan alone
// would be undefined.
FrameBytes After(FrameBytes bytes, size_t count) { return bytes.subspan(std::min(count, bytes.size())); }

// Reads from the most significant bit down. It is passed by value, so each reader advances a
// position of its own.
class Bits {
 public:
  explicit Bits(FrameBytes bytes) : bytes_(bytes) {}

  uint64_t Read(size_t count) {
    uint64_t value = 0;
    for (; count > 0; --count, ++pos_) value = value << 1 | BitAt(pos_);
    return value;
  }

  std::optional<uint32_t> ReadCodeword(Code code, OptimizationTarget path) {
    uint64_t zeros = 0;
    while (!Read(1)) {
      // The limit on leading zeros depends on the path. It also ends the loop beyond the data,
      // where every bit reads as 0.
      if (++zeros == (path == OptimizationTarget::AVX2 ? 30 : 31)) return std::nullopt;
    }
    // Up to s zeros make a Rice code, more an exponential Golomb code that continues where it
    // stopped. With s = 1, k = 2 and e = 3, zero or one zeros give 0 to 7, two give 8 to 15 and
    // three give 16 to 31.
    if (zeros <= code.s) return (zeros << code.k) + Read(code.k);
    const uint64_t n = zeros - code.s - 1 + code.e;
    return static_cast<uint32_t>(((code.s + 1) << code.k) + (uint64_t{1} << n | Read(n)) - (1U << code.e));
  }

  bool AtEnd() const {
    // Only the last 64 bits can count as padding. A longer run of zeros is taken for data, and
    // ReadCodeword then reports it as damage.
    if (pos_ + 64 < 8 * bytes_.size()) return false;
    for (size_t i = pos_; i < 8 * bytes_.size(); ++i) {
      if (BitAt(i)) return false;
    }
    return true;
  }

 private:
  uint32_t BitAt(size_t i) const { return i / 8 < bytes_.size() ? bytes_[i / 8] >> (7 - i % 8) & 1 : 0; }

  FrameBytes bytes_;
  size_t pos_ = 0;
};

// Nothing where the component is damaged.
std::optional<std::vector<Block>> ReadComponent(Bits bits, size_t blockCount, const Request& request) {
  std::vector<Block> blocks(blockCount);
  // This delta only selects the code of the second block: the first has a fixed code and leaves
  // delta alone.
  int64_t dc = 0, delta = 3;
  for (size_t b = 0; b < blockCount; ++b) {
    const auto code = bits.ReadCodeword(b == 0 ? kFirstDcCode : DcCodeAfter(delta), request.path);
    if (!code) return std::nullopt;
    // Codes 0, 1, 2, 3, 4 stand for 0, -1, 1, -2, 2.
    const int64_t signedCode = static_cast<int32_t>(*code),
                  value = signedCode % 2 ? -(signedCode + 1) / 2 : signedCode / 2;
    // The sign is relative to the previous difference: after -3, a value of 1 means -1.
    if (b > 0) delta = delta < 0 ? -value : value;
    dc += b == 0 ? value : delta;
    blocks[b][0] = static_cast<int16_t>(dc);
  }
  std::optional<uint32_t> run = 4, level = 1;
  // Positions run through all blocks at one scan index before the next, starting behind the DCs.
  // With 8 blocks, position 19 is index 2 of block 3. At reduction 3 only the DC matters, so
  // damage among the other coefficients goes unnoticed.
  for (size_t p = blockCount; request.reduction < 3 && !bits.AtEnd(); ++p) {
    run = bits.ReadCodeword(RunCodeAfter(*run), request.path);
    level = bits.ReadCodeword(LevelCodeAfter(*level), request.path);
    if (!run || !level) return std::nullopt;
    p += *run;
    if (p >= 64 * blockCount) return std::nullopt;
    // The code holds the magnitude less 1, since a zero is expressed by the run.
    blocks[p % blockCount][p / blockCount] = static_cast<int16_t>((int64_t{*level} + 1) * (bits.Read(1) ? -1 : 1));
  }
  return blocks;
}

std::vector<uint32_t> ReadAlpha(Bits bits, size_t count, uint32_t alphaBits) {
  std::vector<uint32_t> plane;
  // Starting from -1 makes the first difference relative to full alpha, as -1 is all ones in
  // either width. Wrapping at 2^64 does not disturb the remainder taken below.
  for (uint64_t value = UINT64_MAX; plane.size() < count;) {
    if (bits.Read(1)) {
      value += bits.Read(alphaBits);
    } else {
      const uint64_t magnitude = bits.Read(alphaBits == 8 ? 3 : 6) + 1;
      value += bits.Read(1) ? -magnitude : magnitude;
    }
    uint64_t extra = 0;
    // A set bit means no repeats; otherwise 4 bits give 1 to 15 more, or, if they are 0, the next
    // 11 bits give the number. At least one value is added each time, so the loop ends even
    // without data, and the last run may overshoot the count.
    if (!bits.Read(1)) {
      extra = bits.Read(4);
      if (extra == 0) extra = bits.Read(11);
    }
    plane.insert(plane.end(), extra + 1, static_cast<uint32_t>(value % (1U << alphaBits)));
  }
  return plane;
}

FrameFormat ReadFormat(FrameBytes frame) {
  FrameFormat format = {.width = Field(frame, 16, 2),
                        .height = Field(frame, 18, 2),
                        .chroma = Field(frame, 20, 1) >> 6,
                        .interlace = Field(frame, 20, 1) >> 2 & 3,
                        .alpha = Field(frame, 25, 1) & 15};
  // The position moves only when a matrix is read, so the chroma matrix starts at byte 28 if there
  // is no luma matrix.
  size_t at = 28;
  const auto readMatrix = [&] {
    Matrix matrix;
    for (uint8_t& weight : matrix) weight = static_cast<uint8_t>(Field(frame, at++, 1));
    return matrix;
  };
  if (Field(frame, 27, 1) & 2) format.lumaMatrix = readMatrix();
  if (Field(frame, 27, 1) & 1) format.chromaMatrix = readMatrix();
  return format;
}

// One block on its way to samples.
class BlockModel {
 public:
  // The least and the greatest value that a sample may have.
  using Range = std::array<float, 2>;

  BlockModel(const Block& block, const FrameFormat& format, size_t component, int qscale, const Request& request)
      : request_(request), interlaced_(format.interlace != 0), size_(8 >> request.reduction) {
    const bool avx2 = request.path == OptimizationTarget::AVX2;
    for (size_t s = 0; s < 64; ++s) {
      const size_t k = FrequencyAt(s, interlaced_);
      // A reduced block keeps only its lowest frequencies, size_ in each direction.
      if (k / 8 >= size_ || k % 8 >= size_) continue;
      const float step = static_cast<float>(format.Weight(component, k) * qscale) / 8, c = static_cast<float>(block[s]);
      float value = step * c;
      // Reduced 8-bit output uses whole 16-bit coefficients: 3.5 becomes 4 on AVX2, except at 1x1,
      // and 3 elsewhere.
      if (IsInteger()) value = std::clamp(avx2 && size_ > 1 ? std::rint(value) : std::trunc(value), -32768.f, 32767.f);
      frequencies_[k] = value;
      // With only a DC, the transform is exact.
      if (k > 0 && value != 0) flat_ = false;
      error_ += std::abs(value) * 2e-7;
      // The one sample of a 1x1 block. The order of the products affects the last bit, so it is
      // kept per path.
      if (k == 0) eighth_ = component == 0 && !avx2 ? c * (step * 0.124999993f) : value * 0.124999993f;
    }
    if (flat_) {
      samples_.fill(frequencies_[0] / 8);
      error_ = 0;
    } else {
      samples_ = InverseDct(frequencies_);
    }
  }

  // A full block is widened by its error and a reduced integer block has its rounding tested at
  // both ends; other reduced blocks must match exactly.
  Range At(size_t x, size_t y) const {
    if (size_ == 8) {
      return {static_cast<float>(samples_[8 * y + x] - error_), static_cast<float>(samples_[8 * y + x] + error_)};
    }
    if (IsInteger()) {
      const double error = flat_ ? 0 : error_ + 1e-3;
      return {Integer(x, y, -error), Integer(x, y, error)};
    }
    const float value = size_ == 1 ? eighth_ : ByBasis(x, y);
    return {value, value};
  }

 private:
  bool IsInteger() const { return request_.depth == 8 && size_ < 8; }

  float Integer(size_t x, size_t y, double error) const {
    const auto rounded = [error](double value, double limit) {
      // The error matters only near a tie: 10.4995 with an error of 0.001 gives 10 and 11, while
      // 10.4 gives 10 twice.
      return static_cast<float>(std::clamp(std::floor(value + error + 0.5), -limit, limit - 1));
    };
    if (size_ == 4 && interlaced_) {
      // Interlaced blocks at half size take every other line and average two neighbours across.
      // Each is rounded first, then halves go up: 3 and 4 give 4.
      const size_t left = 16 * y + 2 * x;
      return std::ceil((rounded(samples_[left], 1024) + rounded(samples_[left + 1], 1024)) / 2);
    }
    const size_t cell = 8 / size_;
    double sum = 0;
    for (size_t i = 0; i < cell * cell; ++i) sum += samples_[8 * (cell * y + i / cell) + cell * x + i % cell];
    return rounded(sum / static_cast<double>(cell * cell), size_ == 4 ? 512 : 256);
  }

  // The scales are those of 8 points at every size, so a lone DC still gives an eighth of itself.
  float Basis(size_t x, size_t u) const {
    const float angle = static_cast<float>((2 * x + 1) * u) / static_cast<float>(2 * size_) * std::numbers::pi_v<float>;
    return (u == 0 ? 0.35355338f : 0.5f) * static_cast<float>(std::cos(double{angle}));
  }

  float ByBasis(size_t x, size_t y) const {
    float sum = 0;
    for (size_t u = 0; u < size_; ++u) {
      const auto p = [&](size_t v) { return Basis(y, v) * static_cast<float>(frequencies_[8 * v + u]); };
      // Single-precision sums depend on their order, and At allows no error here, so the grouping
      // is part of the result.
      const float column = size_ == 2 ? p(0) + p(1) : (p(1) + p(3)) + (p(0) + p(2));
      sum = request_.path == OptimizationTarget::AVX2 ? std::fma(column, Basis(x, u), sum) : sum + column * Basis(x, u);
    }
    return sum;
  }

  Request request_;
  bool interlaced_;
  size_t size_;
  Samples frequencies_{}, samples_;
  bool flat_ = true;
  double error_ = 0;
  float eighth_ = 0;
};

// The least and the greatest value of every sample of the output.
class FrameModel {
 public:
  FrameModel(FrameBytes frame, const Request& request)
      : low(frame, request), high(low), format_(ReadFormat(frame)), request_(request) {
    FrameBytes picture = After(frame, 8 + Field(frame, 8, 2));
    for (size_t p = 0; p < PictureCount(format_); ++p, picture = After(picture, Field(picture, 1, 4))) {
      // SlicesOf depends on this width, so it must be set from each picture's header first.
      format_.log2SliceWidth = Field(picture, 7, 1) >> 4 & 3;
      const std::vector<SlicePlace> places = SlicesOf(format_, p);
      const FrameBytes table = After(picture, Field(picture, 0, 1) >> 3);
      FrameBytes slice = After(table, 2 * places.size());
      for (size_t i = 0; i < places.size(); ++i) {
        DecodeSlice(slice, Field(table, 2 * i, 2), places[i]);
        // The table gives the step, so a damaged slice does not displace those after it.
        slice = After(slice, Field(table, 2 * i, 2));
      }
    }
  }

  Image low, high;

 private:
  void DecodeSlice(FrameBytes slice, uint32_t sliceSize, const SlicePlace& place) {
    const uint32_t headerSize = Field(slice, 0, 1) >> 3, ySize = Field(slice, 2, 2), cbSize = Field(slice, 4, 2);
    // Without alpha, Cr takes what is left: a slice of 1000 bytes with a header of 6, 600 of Y and
    // 200 of Cb leaves 194. Sizes that contradict each other can wrap, and are cut to the data
    // below.
    const std::array sizes = {ySize, cbSize,
                              format_.alpha ? Field(slice, 6, 2) : sliceSize - headerSize - ySize - cbSize};
    FrameBytes data = After(slice, headerSize);
    std::array<std::vector<Block>, 3> components;
    // The step skips component c before raising c, so data ends up at the alpha.
    for (size_t c = 0; c < 3; data = After(data, sizes[c++])) {
      const Bits bits(data.first(std::min<size_t>(sizes[c], data.size())));
      const auto blocks = ReadComponent(bits, place.mbCount * format_.BlocksPerMacroblock(c), request_);
      if (!blocks) return;
      components[c] = *blocks;
    }
    // Nothing is put before all three components are read, or a damaged slice would be half
    // written.
    for (size_t c = 0; c < 3; ++c) PutComponent(components[c], c, QuantizerScale(Field(slice, 1, 1)), place);
    if (format_.chroma == 3) PutAlpha(Bits(data), place);
  }

  void PutComponent(const std::vector<Block>& blocks, size_t c, int qscale, const SlicePlace& place) {
    const size_t n = 8 >> request_.reduction, perMacroblock = format_.BlocksPerMacroblock(c);
    for (size_t b = 0; b < blocks.size(); ++b) {
      const BlockModel block(blocks[b], format_, c, qscale, request_);
      const auto [column, row] = format_.BlockPlace(c, b % perMacroblock);
      for (size_t i = 0; i < n * n; ++i) {
        // In 4:2:2 a chroma sample serves two pixels; Cb is written with the first and Cr with the second.
        const size_t x = perMacroblock == 2 ? 2 * (i % n) + c - 1 : column * n + i % n;
        const auto [least, greatest] = block.At(i % n, i / n);
        // 4:4:4 pixels are alpha, Y, Cb, Cr; in 4:2:2, chroma comes before luma.
        Put(place, 2 * n * (b / perMacroblock) + x, row * n + i / n, format_.chroma == 3 ? 1 + c : c == 0,
            ModelSample(least, request_.MaxSample()), ModelSample(greatest, request_.MaxSample()));
      }
    }
  }

  void PutAlpha(Bits bits, const SlicePlace& place) {
    const size_t n = 16 >> request_.reduction, width = n * place.mbCount;
    const bool opaque = !format_.alpha || request_.reduction > 0;
    std::vector<uint32_t> plane;
    if (!opaque) plane = ReadAlpha(bits, width * place.lines, format_.AlphaBits());
    // Cuts the overshoot of the last run and fills lines without stored alpha with 0.
    plane.resize(width * n);
    for (size_t i = 0; i < plane.size(); ++i) {
      // AVX2 rounds only whole groups of eight pixels: at width 100, pixels 96 to 99 are in a
      // group ending at 103 and follow the exact rule.
      const bool complete = ((16 * place.mbColumn + i % width) | 7) < format_.width;
      const bool rounded = complete && request_.path == OptimizationTarget::AVX2;
      const AlphaRule rule = opaque ? AlphaRule::Opaque : rounded ? AlphaRule::Rounded : AlphaRule::Exact;
      const uint32_t sample = ModelAlpha(rule, plane[i], format_.AlphaBits(), request_.MaxSample());
      Put(place, i % width, i / width, 0, sample, sample);
    }
  }

  // Sample `index` of pixel (x, y) of a slice, if that is visible.
  void Put(const SlicePlace& place, size_t x, size_t y, size_t index, uint32_t least, uint32_t greatest) {
    const size_t n = 16 >> request_.reduction;
    x += n * place.mbColumn;
    y = place.firstLine + place.lineStep * (n * place.mbRow + y);
    // A lone field has half the lines, rounded down.
    if (x >= low.width || y + (format_.interlace == 3) >= low.height) return;
    low.Set(x * low.samplesPerPixel + index, y, least);
    high.Set(x * low.samplesPerPixel + index, y, greatest);
  }

  FrameFormat format_;
  Request request_;
};

}  // namespace

// The image must have the size that this frame and request give, because its dimensions index both
// bounds.
std::string FirstDifference(FrameBytes frame, const Request& request, const Image& image) {
  const FrameModel model(frame, request);
  for (size_t y = 0; y < image.height; ++y) {
    for (size_t i = 0; i < image.LineSamples(); ++i) {
      const uint32_t sample = image.At(i, y), least = model.low.At(i, y), greatest = model.high.At(i, y);
      if (sample >= least && sample <= greatest) continue;
      using std::to_string;
      return "sample " + to_string(i) + " of line " + to_string(y) + " is " + to_string(sample) + ", not " +
             to_string(least) + " to " + to_string(greatest);
    }
  }
  return "";
}

}  // namespace prores::test

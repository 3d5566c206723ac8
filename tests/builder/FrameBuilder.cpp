/*
 * Assembles whole frames from nested byte strings: BuildFrame asks a callback for the coded data
 * of each slice in coding order, BuildSlice and BuildPicture put headers and sizes in front, and
 * the frame header precedes the pictures. EncodePicture supplies a callback that samples a
 * painter, transforms, quantises and codes the result; RandomFrame supplies one that draws
 * coefficients from a seeded generator. Both get their slices from SlicesOf by way of BuildFrame,
 * so a change there affects the two alike.
 */
#include "builder/FrameBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <random>

namespace prores::test {
namespace {

Bytes BuildSlice(const FrameFormat& format, const CodedSlice& slice) {
  const size_t sizeFields = format.alpha ? 3 : 2;
  BitWriter out;
  // The header has 6 bytes with two size fields and 8 with three. Without alpha the third
  // component's size is not written, since it is what remains of the slice; with alpha the same
  // holds for the alpha data.
  out.Put(2 + 2 * sizeFields, 5).PutZeros(3).Put(slice.quantizationIndex, 8);
  for (size_t c = 0; c < sizeFields; ++c) out.Put(slice.components[c].size(), 16);
  for (const Bytes& component : slice.components) out.PutBytes(component);
  return out.PutBytes(slice.alpha).bytes();
}

Bytes BuildPicture(const FrameFormat& format, const std::vector<Bytes>& slices) {
  constexpr size_t kHeaderBytes = 8;
  BitWriter body;
  for (const Bytes& slice : slices) body.Put(slice.size(), 16);
  for (const Bytes& slice : slices) body.PutBytes(slice);
  BitWriter out;
  // The fields of 1 + 4 + 2 + 1 bytes make up kHeaderBytes. The sizes in the body must keep the
  // order of the slices that follow them.
  out.Put(kHeaderBytes, 5).PutZeros(3).Put(kHeaderBytes + body.bytes().size(), 32).Put(slices.size(), 16);
  return out.Put(format.log2SliceWidth, 4).PutZeros(4).PutBytes(body.bytes()).bytes();
}

Bytes BuildFrameHeader(const FrameFormat& format) {
  constexpr uint32_t kEncoder = 0x74657374;  // "test"
  constexpr uint32_t kBt709 = 1;
  const bool luma = format.lumaMatrix.has_value(), chroma = format.chromaMatrix.has_value();
  BitWriter out;
  // The fixed fields take 20 bytes, and a matrix adds 64.
  out.Put(20U + 64U * luma + 64U * chroma, 16).PutZeros(8).Put(format.chroma == 3 || format.alpha, 8).Put(kEncoder, 32);
  out.Put(format.width, 16).Put(format.height, 16).Put(format.chroma, 2).Put(format.interlace, 4).PutZeros(10);
  out.Put(kBt709, 8).Put(kBt709, 8).Put(format.matrixCoefficients, 8).Put(format.alpha, 8);
  out.PutZeros(14).Put(luma, 1).Put(chroma, 1);
  for (const auto& matrix : {format.lumaMatrix, format.chromaMatrix}) {
    if (matrix) out.PutBytes({matrix->begin(), matrix->end()});
  }
  return out.bytes();
}

// A slice's pixel, repeating the picture's last column and line beyond them.
Pixel PixelAt(const FrameFormat& format, const Painter& paint, const SlicePlace& place, size_t x, size_t y) {
  return paint(std::min<size_t>(16 * place.mbColumn + x, format.width - 1),
               place.firstLine + place.lineStep * (16 * place.mbRow + std::min(y, place.lines - 1)));
}

// The frequencies of a component's blocks, on the scale of the decoded values.
std::vector<Samples> Analyse(const FrameFormat& format, const Painter& paint, const SlicePlace& place, size_t c) {
  // Two blocks per macroblock mean chroma at half width, so a sample covers 2 pixels and takes the
  // left one.
  const size_t perMacroblock = format.BlocksPerMacroblock(c), pixelsPerSample = 4 / perMacroblock;
  std::vector<Samples> blocks(place.mbCount * perMacroblock);
  for (size_t b = 0; b < blocks.size(); ++b) {
    const auto [column, row] = format.BlockPlace(c, b % perMacroblock);
    for (size_t i = 0; i < 64; ++i) {
      const size_t x = 16 * (b / perMacroblock) + 8 * column + i % 8 * pixelsPerSample;
      blocks[b][i] = PixelAt(format, paint, place, x, 8 * row + i / 8).color[c] / 2 - 256;
    }
    blocks[b] = ForwardDct(blocks[b]);
  }
  return blocks;
}

std::vector<Block> Quantize(const FrameFormat& format, size_t c, const std::vector<Samples>& blocks, uint32_t index) {
  std::vector<Block> quantized(blocks.size());
  for (size_t s = 0; s < 64; ++s) {
    const size_t k = FrequencyAt(s, format.interlace != 0);
    // Weight 4 and index 2 give a step of 4 * 2 / 8 = 1.
    const double step = format.Weight(c, k) * QuantizerScale(index) / 8.0;
    for (size_t b = 0; b < blocks.size(); ++b) quantized[b][s] = static_cast<int32_t>(std::lround(blocks[b][k] / step));
  }
  return quantized;
}

// out = basis * in * transpose(basis), or the reverse.
Samples Transform(const Samples& in, bool inverse) {
  static const Samples basis = [] {
    Samples values;
    for (size_t i = 0; i < 64; ++i) {
      const size_t k = i / 8, x = i % 8;
      values[i] = k ? std::cos(static_cast<double>((2 * x + 1) * k) * std::numbers::pi / 16) / 2 : std::sqrt(0.125);
    }
    return values;
  }();
  // One pass yields weights * transpose(from). The second pass undoes the transposition, which
  // leaves basis * in * transpose(basis). For the inverse the weights are read by column.
  const auto transposedPass = [inverse](const double* from) {
    const double* const weights = basis.data();
    Samples to;
    for (size_t i = 0; i < 64; ++i) {
      double sum = 0;
      for (size_t j = 0; j < 8; ++j) sum += from[i % 8 * 8 + j] * weights[inverse ? 8 * j + i / 8 : i / 8 * 8 + j];
      to[i] = sum;
    }
    return to;
  };
  return transposedPass(transposedPass(in.data()).data());
}

}  // namespace

uint8_t FrameFormat::Weight(size_t component, size_t k) const {
  // Chroma without a matrix of its own falls back to the luma matrix, then to 4.
  if (component > 0 && chromaMatrix) return (*chromaMatrix)[k];
  return lumaMatrix ? (*lumaMatrix)[k] : 4;
}

std::array<size_t, 2> FrameFormat::BlockPlace(size_t component, size_t block) const {
  if (component == 0) return {block % 2, block / 2};
  return {block / 2, block % 2};
}

size_t PictureCount(const FrameFormat& format) { return format.interlace == 1 || format.interlace == 2 ? 2 : 1; }

std::vector<SlicePlace> SlicesOf(const FrameFormat& format, size_t picture) {
  const size_t lineStep = format.interlace ? 2 : 1, firstLine = format.interlace == 2 ? 1 - picture : picture;
  const size_t lines =
      format.interlace == 3 ? format.height / 2 : (format.height + lineStep - 1 - firstLine) / lineStep;
  const size_t mbColumns = (format.width + 15) / 16;
  std::vector<SlicePlace> slices;
  for (size_t row = 0; 16 * row < lines; ++row) {
    for (size_t column = 0; column < mbColumns; column += slices.back().mbCount) {
      // The last columns are split into powers of two: 45 macroblocks at log2SliceWidth 3 give
      // five slices of 8, then 4 and 1.
      const size_t mbCount = std::min(std::bit_floor(mbColumns - column), size_t{1} << format.log2SliceWidth);
      slices.push_back({row, column, mbCount, std::min<size_t>(lines - 16 * row, 16), firstLine, lineStep});
    }
  }
  return slices;
}

Bytes BuildFrame(const FrameFormat& format, const std::function<CodedSlice(const SlicePlace&)>& codeSlice) {
  constexpr uint32_t kFrameIdentifier = 0x69637066;  // "icpf"
  BitWriter body;
  body.PutBytes(BuildFrameHeader(format));
  for (size_t picture = 0; picture < PictureCount(format); ++picture) {
    std::vector<Bytes> slices;
    for (const SlicePlace& place : SlicesOf(format, picture)) slices.push_back(BuildSlice(format, codeSlice(place)));
    body.PutBytes(BuildPicture(format, slices));
  }
  // The size includes its own 4 bytes and the identifier's.
  return BitWriter().Put(8 + body.bytes().size(), 32).Put(kFrameIdentifier, 32).PutBytes(body.bytes()).bytes();
}

Bytes EncodePicture(const FrameFormat& format, const Painter& paint, size_t bytesPerMacroblock) {
  return BuildFrame(format, [&](const SlicePlace& place) {
    const std::array frequencies = {Analyse(format, paint, place, 0), Analyse(format, paint, place, 1),
                                    Analyse(format, paint, place, 2)};
    CodedSlice slice;
    // The steps widen with the index: 7, 8, 10, 12. If no index meets the budget, the result for
    // 249, the last one tried, is kept. Alpha does not count towards the budget.
    for (uint32_t index = 1; index <= UINT8_MAX; index += 1 + index / 8) {
      slice.quantizationIndex = index;
      size_t bytes = 0;
      for (size_t c = 0; c < 3; ++c) {
        slice.components[c] = EncodeComponent(Quantize(format, c, frequencies[c], index));
        bytes += slice.components[c].size();
      }
      if (bytes <= bytesPerMacroblock * place.mbCount) break;
    }
    if (format.alpha) {
      const size_t width = 16 * place.mbCount;
      std::vector<uint16_t> plane(width * place.lines);
      for (size_t i = 0; i < plane.size(); ++i) {
        const double alpha = PixelAt(format, paint, place, i % width, i / width).alpha;
        plane[i] = static_cast<uint16_t>(std::lround(alpha * ((1 << format.AlphaBits()) - 1)));
      }
      slice.alpha = EncodeAlpha(plane, format.AlphaBits());
    }
    return slice;
  });
}

Bytes RandomFrame(const FrameFormat& format, uint32_t seed) {
  // A seed of 0 would act like 1 in this engine, so adding 1 keeps seeds 0 and 1 apart.
  std::minstd_rand engine(seed + 1);
  const auto below = [&](uint32_t limit) { return static_cast<uint32_t>(engine() >> 8) % limit; };
  // Each bit width up to `bits` is as likely as any other.
  const auto magnitude = [&](uint32_t bits) { return 1 + below(1U << below(bits + 1)); };
  const auto signedValue = [&](uint32_t bits) {
    const auto value = static_cast<int32_t>(magnitude(bits));
    return below(2) ? value : -value;
  };

  return BuildFrame(format, [&](const SlicePlace& place) {
    const bool wild = below(8) == 0;
    CodedSlice slice;
    slice.quantizationIndex = wild ? below(256) : 1 + below(4);
    for (size_t c = 0; c < 3; ++c) {
      std::vector<Block> blocks(place.mbCount * format.BlocksPerMacroblock(c));
      blocks[0][0] = signedValue(9);
      // Halving drops the fraction, so a draw of 1 or -1 repeats the DC and yields a zero
      // difference.
      for (size_t b = 1; b < blocks.size(); ++b) blocks[b][0] = blocks[b - 1][0] + signedValue(wild ? 17 : 7) / 2;
      const uint32_t runBits = below(9), levelBits = wild ? 17 : below(8);
      // p counts through the blocks at one scan index before moving to the next, the order of
      // PutAcs. A step is at least 1, so the first p is blocks.size() or more, which is scan index
      // 1 or higher, and the DCs stay as they are. A step of n leaves a run of n - 1 zeros.
      for (size_t p = blocks.size() - 1; (p += magnitude(runBits)) < 64 * blocks.size();) {
        blocks[p % blocks.size()][p / blocks.size()] = signedValue(levelBits);
      }
      slice.components[c] = EncodeComponent(blocks);
    }
    if (format.alpha) {
      std::vector<uint16_t> plane;
      for (int32_t value = 0; plane.size() < 16 * place.mbCount * place.lines;) {
        // The mask wraps the sum into the alpha range: with 8 bits, -3 becomes 253.
        value = (value + signedValue(format.AlphaBits())) & ((1 << format.AlphaBits()) - 1);
        plane.insert(plane.end(), magnitude(6), static_cast<uint16_t>(value));
      }
      slice.alpha = EncodeAlpha(plane, format.AlphaBits());
    }
    return slice;
  });
}

Samples ForwardDct(const Samples& samples) { return Transform(samples, false); }
Samples InverseDct(const Samples& frequencies) { return Transform(frequencies, true); }

}  // namespace prores::test

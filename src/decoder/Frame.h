#pragma once

#include <prores/ProResDecoderInterface.h>

#include <array>
#include <cstdint>

#include "decoder/Bitstream.h"
#include "decoder/DecodeRequest.h"
#include "writers/OutputFormat.h"

namespace prores {

// One compressed frame. The constructor parses it, checks the request and decodes it into the caller's buffer.
// No header value is validated: every value has a meaning, and none leads outside the data or the output.
class Frame {
 public:
  // Values of chroma_format, interlace_mode and alpha_channel_type.
  static constexpr uint32_t kChroma444 = 3;
  static constexpr uint32_t kProgressive = 0, kTopFieldFirst = 1, kBottomFieldFirst = 2;
  static constexpr uint32_t kNoAlpha = 0, kAlpha8 = 1, kAlpha16 = 2;

  // In raster order, not in scan order.
  template <class T>
  using Matrix = std::array<T, 64>;

  // Throws std::runtime_error, before any pixel is written, for a request that cannot be served.
  Frame(const Bitstream& bits, const DecodeRequest* request, void* buffer, int32_t rowBytes);

  // Reserved chroma formats decode as 4:2:2, and reserved alpha types as 16-bit alpha.
  bool Is444() const { return chroma_format == kChroma444; }
  bool HasAlpha() const { return alpha_channel_type != kNoAlpha; }
  uint32_t AlphaBits() const { return alpha_channel_type == kAlpha8 ? 8 : 16; }
  // The reserved interlace mode is neither of these: it has one field.
  bool IsProgressive() const { return interlace_mode == kProgressive; }
  bool HasTwoFields() const { return interlace_mode == kTopFieldFirst || interlace_mode == kBottomFieldFirst; }

  uint32_t frame_size;
  uint32_t frame_identifier;
  uint32_t frame_header_size;
  uint32_t bitstream_version;
  uint32_t encoder_identifier;
  uint32_t horizontal_size;
  uint32_t vertical_size;
  uint32_t chroma_format;
  uint32_t interlace_mode;
  uint32_t aspect_ratio_information;
  uint32_t frame_rate_code;
  uint32_t color_primaries;
  uint32_t transfer_characteristic;
  uint32_t matrix_coefficients;
  uint32_t alpha_channel_type;
  uint32_t load_luma_quantization_matrix;
  uint32_t load_chroma_quantization_matrix;
  Matrix<uint8_t> luma_quantization_matrix{};  // As coded, where loaded.
  Matrix<uint8_t> chroma_quantization_matrix{};

  Bitstream bits;
  PixelBuffer output;
  Matrix<uint8_t> lumaMatrix;  // In force.
  Matrix<uint8_t> chromaMatrix;
  Matrix<float> lumaMatrixF;  // The same over 8.
  Matrix<float> chromaMatrixF;
  const DecodeRequest* request;

 private:
  void ParseFrameHeader();
  void SetOutput(void* buffer, int32_t rowBytes);
  template <OptimizationTarget P>
  void DecodePictures();
};

}  // namespace prores

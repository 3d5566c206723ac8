/*
 * Turns the bytes of one frame into pixels, all within the constructor. The header is parsed
 * first, because the output's size, layout and checks depend on it, and SetOutput throws before
 * decoding starts if the request does not fit. DecodePictures then runs one or two pictures on the
 * chosen code path, each of which reads its matrices, output description and request from the
 * frame.
 */
#include "decoder/Frame.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "decoder/Picture.h"
#include "platform/CpuFeatures.h"

namespace prores {
namespace {

constexpr uint64_t kContainerBytes = 8;     // frame_size and frame_identifier
constexpr uint64_t kFixedHeaderBytes = 20;  // The matrices follow, whatever frame_header_size says.
constexpr uint32_t kMaxReduction = 3;

constexpr Frame::Matrix<uint8_t> DefaultQuantMatrix = [] {
  Frame::Matrix<uint8_t> matrix{};
  matrix.fill(4);
  return matrix;
}();

// Moves the caller's position on by 64 bytes, so that a second matrix is read from behind the
// first. Bytes past the end of the data become weights of 0.
Frame::Matrix<uint8_t> ReadMatrix(Bitstream& bits) {
  Frame::Matrix<uint8_t> matrix;
  for (size_t k = 0; k < matrix.size(); ++k) matrix[k] = static_cast<uint8_t>(bits.U8(k));
  bits.Advance(matrix.size());
  return matrix;
}

Frame::Matrix<float> OverEight(const Frame::Matrix<uint8_t>& matrix) {
  Frame::Matrix<float> scaled;
  // The parameter is a float so that the division keeps its fraction: the default weight 4 becomes
  // 0.5.
  std::transform(matrix.begin(), matrix.end(), scaled.begin(), [](float weight) { return weight / 8; });
  return scaled;
}

void RefuseIf(bool condition, const char* reason) {
  if (condition) throw std::runtime_error(reason);
}

}  // namespace

Frame::Frame(const Bitstream& bits, const DecodeRequest* request, void* buffer, int32_t rowBytes)
    : frame_size(bits.U32(0)), frame_identifier(bits.U32(4)), bits(bits), request(request) {
  // The parameter hides the member of the same name, so the member's position is moved through
  // `this`.
  this->bits.Advance(kContainerBytes);
  ParseFrameHeader();
  SetOutput(buffer, rowBytes);
  // ParseFrameHeader moved only a copy. The coded header size alone decides where the first
  // picture starts, even if the matrices read above reach further.
  this->bits.Advance(frame_header_size);

  if (request->optimization > OptimizationTarget::Baseline && BestCodePath() == OptimizationTarget::AVX2) {
    DecodePictures<OptimizationTarget::AVX2>();
  } else {
    DecodePictures<OptimizationTarget::Baseline>();
  }
}

void Frame::ParseFrameHeader() {
  Bitstream header = bits;
  frame_header_size = header.U16(0);
  bitstream_version = header.U8(3);
  encoder_identifier = header.U32(4);
  horizontal_size = header.U16(8);
  vertical_size = header.U16(10);
  // A byte of 0xC4 gives chroma format 3, which is 4:4:4, and interlace mode 1, which is top field
  // first.
  chroma_format = BitField(header.U8(12), 7, 6);
  interlace_mode = BitField(header.U8(12), 3, 2);
  aspect_ratio_information = BitField(header.U8(13), 7, 4);
  frame_rate_code = BitField(header.U8(13), 3, 0);
  color_primaries = header.U8(14);
  transfer_characteristic = header.U8(15);
  matrix_coefficients = header.U8(16);
  alpha_channel_type = BitField(header.U8(17), 3, 0);
  load_luma_quantization_matrix = BitField(header.U8(19), 1, 1);
  load_chroma_quantization_matrix = BitField(header.U8(19), 0, 0);

  header.Advance(kFixedHeaderBytes);
  if (load_luma_quantization_matrix) luma_quantization_matrix = ReadMatrix(header);
  if (load_chroma_quantization_matrix) chroma_quantization_matrix = ReadMatrix(header);
  lumaMatrix = load_luma_quantization_matrix ? luma_quantization_matrix : DefaultQuantMatrix;
  // Without a matrix of its own, chroma takes the luma matrix in force, be it loaded or the
  // default.
  chromaMatrix = load_chroma_quantization_matrix ? chroma_quantization_matrix : lumaMatrix;
  lumaMatrixF = OverEight(lumaMatrix);
  chromaMatrixF = OverEight(chromaMatrix);
}

void Frame::SetOutput(void* buffer, int32_t rowBytes) {
  RefuseIf(IsArgb(request->colorCoding) && !Is444(), "RGB output for 4:2:2 frames is not supported by ProRes decoder.");
  RefuseIf(request->reduction > kMaxReduction, "ProRes decoder: unsupported resolution reduction.");

  // Rounds down: 1080 lines at reduction 3 become 135, and 1081 at reduction 1 become 540.
  output.width = horizontal_size >> request->reduction;
  output.height = vertical_size >> request->reduction;
  output.frameHeight = vertical_size;
  output.data = static_cast<uint8_t*>(buffer);
  output.rowBytes = rowBytes;
  output.reduction = request->reduction;
  output.colorCoding = request->colorCoding;
  output.colorPrimaries = color_primaries;
  output.transferCharacteristic = transfer_characteristic;
  output.matrixCoefficients = matrix_coefficients;
  output.samplesPerPixel = Is444() ? kSamplesPerPixel444 : kSamplesPerPixel422;
  output.bitDepth = request->bitDepth;
  output.endianness = kNativeEndian;
  output.alphaChannelType = alpha_channel_type;

  const uint64_t lineBytes = output.width * output.samplesPerPixel * output.GetBytesPerSample();
  // A negative stride is accepted and judged by its magnitude. It is widened first because the
  // magnitude of the lowest 32-bit value does not fit in 32 bits.
  RefuseIf(std::cmp_less(std::abs(int64_t{rowBytes}), lineBytes), "ProRes decoder: insufficient line stride given.");
  // A field steps over the other field's lines by doubling the stride, so twice its value must
  // still fit: 2^30 is already too large. The reserved interlace mode doubles it too, hence the
  // test for not progressive.
  RefuseIf(!IsProgressive() && !std::in_range<int32_t>(2 * int64_t{rowBytes}),
           "ProRes decoder: line stride too large for an interlaced frame.");
  output.GetMaxSampleValue();  // Refuses an unsupported depth.
  RefuseIf(output.reduction > 0 && IsDeep(output) && !HasDeepReducedKernels(output),
           "ProRes decoder: reduced-resolution output above 8 bits is not supported for this color coding.");
}

template <OptimizationTarget P>
void Frame::DecodePictures() {
  using TemporalOrder = typename Picture<P>::TemporalOrder;
  // Constructing a picture decodes it. For a progressive frame this one covers all the lines.
  const Picture<P> first(TemporalOrder::First, *this, bits);
  if (HasTwoFields()) {
    // The picture worked on its own copy of the position, so this one still stands at its header,
    // and picture_size counts from there. A size beyond the data leaves the second field to read
    // zeros.
    bits.Advance(first.picture_size);
    const Picture<P> second(TemporalOrder::Second, *this, bits);
  }
}

}  // namespace prores

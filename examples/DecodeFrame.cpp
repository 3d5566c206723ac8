// Decodes a file that holds one frame. Writes ARGB to a name that ends in .png as a PNG, and otherwise raw samples.
#include <png.h>
#include <prores/ProResDecoderInterface.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using prores::ColorCoding;
using prores::ProResDecoderInterface;
using Bytes = std::vector<uint8_t>;

constexpr char kUsage[] =
    "usage: decode-frame INPUT OUTPUT REDUCTION DEPTH CODING, where REDUCTION is 0|1|2|3 (full, half, quarter or "
    "eighth size), DEPTH is 8|10|15|16, CODING is ycbcr|argb|video-argb|ycbcr444|ycbcr422, and an OUTPUT that ends in "
    ".png gets a PNG (CODING argb or video-argb), any other the raw samples";

// The place of `word` among the `choices`.
uint32_t Choose(const std::string& what, const std::string& word, const std::vector<std::string>& choices) {
  const auto found = std::find(choices.begin(), choices.end(), word);
  if (found == choices.end()) throw std::runtime_error("bad " + what + " '" + word + "'; " + kUsage);
  return static_cast<uint32_t>(found - choices.begin());
}

Bytes ReadFrame(const std::string& path) {
  constexpr size_t kHeaderBytes = 28, kIdentifierAt = 4;
  constexpr std::array<uint8_t, 4> kIdentifier = {'i', 'c', 'p', 'f'};
  std::ifstream file(path, std::ios::binary);
  file.peek();  // A folder opens, but cannot be read.
  if (!file) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  Bytes frame(std::istreambuf_iterator<char>(file), {});
  // After its size a frame names itself. A file with anything else there, such as a container of frames, holds none;
  // one that ends sooner is only short.
  for (size_t i = kIdentifierAt; i < std::min(frame.size(), kIdentifierAt + kIdentifier.size()); ++i) {
    if (frame[i] != kIdentifier[i - kIdentifierAt]) throw std::runtime_error(path + " does not hold a frame");
  }
  // The library would decode what there is of a frame that is cut short, and say nothing.
  if (frame.size() < kHeaderBytes ||
      frame.size() < (size_t{frame[0]} << 24 | size_t{frame[1]} << 16 | size_t{frame[2]} << 8 | frame[3])) {
    throw std::runtime_error(path + " is too short for a frame");
  }
  return frame;
}

struct Picture {
  uint32_t width, height, rowBytes;
  Bytes samples;
};

Picture Decode(const Bytes& frame, uint32_t reduction, uint32_t depth, ColorCoding coding) {
  // The call takes no buffer size: it writes as many pixels as this frame's own header says.
  const uint32_t width = (frame[16] * 256U + frame[17]) >> reduction;
  const uint32_t height = (frame[18] * 256U + frame[19]) >> reduction;
  const bool is444 = frame[20] >> 6 == 3;
  const uint32_t rowBytes = width * (is444 ? 4 : 2) * (depth > 8 ? 2 : 1);

  // No real frame has a thousand pixels to the byte. This keeps a few bytes from claiming gigabytes.
  if (size_t{width} * height / 1024 > frame.size()) throw std::runtime_error("the file is too short for its picture");

  Picture picture = {width, height, rowBytes, Bytes(size_t{rowBytes} * height)};
  if (picture.samples.empty()) throw std::runtime_error("the frame has no pixels at this size");
  ProResDecoderInterface::DecompressFrameFromBits(frame.data(), frame.size(), reduction, coding, depth,
                                                  picture.samples.data(), static_cast<int32_t>(rowBytes),
                                                  ProResDecoderInterface::GetMaxOptType());
  return picture;
}

// PNG's 16-bit samples run to 65535.
void StretchToSixteenBits(Bytes& samples, uint32_t depth) {
  const uint32_t maxSample = depth == 15 ? 32768 : (1U << depth) - 1;
  for (size_t i = 0; i < samples.size(); i += 2) {
    const uint32_t sample = ((samples[i] + 256U * samples[i + 1]) * 65535 + maxSample / 2) / maxSample;
    samples[i] = static_cast<uint8_t>(sample >> 8);  // And are big-endian.
    samples[i + 1] = static_cast<uint8_t>(sample);
  }
}

bool WritePng(std::FILE* file, Picture& picture, uint32_t depth) {
  if (depth > 8) StretchToSixteenBits(picture.samples, depth);
  const auto giveUp = [](png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); };
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, giveUp, nullptr);
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, depth > 8 ? 16 : 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_swap_alpha(png);  // Ours comes first.
  for (size_t y = 0; y < picture.height; ++y) png_write_row(png, &picture.samples[y * picture.rowBytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void Run(const std::vector<std::string>& arguments) {
  if (arguments.size() != 5) throw std::runtime_error(kUsage);
  const std::string& output = arguments[1];
  const uint32_t reduction = Choose("reduction", arguments[2], {"0", "1", "2", "3"});
  const uint32_t depth = std::array{8U, 10U, 15U, 16U}[Choose("depth", arguments[3], {"8", "10", "15", "16"})];
  const ColorCoding coding{
      Choose("colour coding", arguments[4], {"ycbcr", "argb", "video-argb", "ycbcr444", "ycbcr422"})};
  const bool png = output.ends_with(".png");
  if (png && coding != ColorCoding::FullRangeARGB && coding != ColorCoding::VideoRangeARGB) {
    throw std::runtime_error("a PNG needs the colour coding argb or video-argb");
  }

  Picture picture = Decode(ReadFrame(arguments[0]), reduction, depth, coding);

  std::FILE* const file = std::fopen(output.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + output + ": " + std::strerror(errno));
  const bool written =
      png ? WritePng(file, picture, depth) : std::fwrite(picture.samples.data(), picture.samples.size(), 1, file) == 1;
  if (std::fclose(file) != 0 || !written) {
    const std::string reason = std::strerror(errno);
    if (std::filesystem::is_regular_file(output)) std::filesystem::remove(output);
    throw std::runtime_error("cannot write " + output + ": " + reason);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  Run({argv + 1, argv + argc});
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "decode-frame: %s\n", error.what());
  return 1;
}

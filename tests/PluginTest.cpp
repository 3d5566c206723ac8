// A host that links neither the library nor oneTBB, and loads them as it would a plug-in.
#include <cpuid.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "builder/FrameBuilder.h"
#include "model/FrameModel.h"

namespace prores::test {
namespace {

// Hosts that are already linked depend on this name.
constexpr char kDecompress[] =
    "_ZN6prores22ProResDecoderInterface23DecompressFrameFromBitsEPKhmjNS_11ColorCodingEjPviNS_18OptimizationTargetE";

TEST(PluginTest, OpensDecodesAndClosesOverAndOver) {
  const Bytes frame = RandomFrame({.width = 64, .height = 64, .log2SliceWidth = 0}, 0);
  const Request request;
  std::vector<Image> images(20, Image(frame, request));

  testing::internal::CaptureStdout();
  for (Image& image : images) {
    void* const library = dlopen(PRORES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto decompress =
        reinterpret_cast<decltype(&ProResDecoderInterface::DecompressFrameFromBits)>(dlsym(library, kDecompress));
    ASSERT_NE(decompress, nullptr);
    EXPECT_TRUE(decompress(frame.data(), frame.size(), request.reduction, request.coding, request.depth,
                           image.TopLine(), image.RowBytes(), request.path));
    EXPECT_EQ(dlclose(library), 0);
  }
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(FirstDifference(frame, request, images[0]), "");
  for (const Image& image : images) EXPECT_TRUE(image.bytes == images[0].bytes);

  // The first processors with AVX2 lack PREFETCHW, and are warned about too.
  unsigned unused = 0, extended = 0;
  __get_cpuid(0x80000001, &unused, &unused, &extended, &unused);
  const bool warned = !__builtin_cpu_supports("avx2") || (extended & bit_PRFCHW) == 0;
  EXPECT_EQ(printed, warned ? "WARNING: AVX2 not detected, not calling ippSetCpuFeatures\n" : "");
}

}  // namespace
}  // namespace prores::test

// For the files that the build compiles twice, once for each code path.
//
// What such a file defines must stand in the namespace PRORES_PATH or have the path as a template argument. Otherwise
// the linker could hand the AVX2 copy to the baseline path.
#pragma once

#include <prores/ProResDecoderInterface.h>

#include <type_traits>

#ifndef PRORES_AVX2
#error "This file belongs to a code path: list its user in path_sources of src/CMakeLists.txt."
#elif PRORES_AVX2
#define PRORES_PATH avx2
#else
#define PRORES_PATH baseline
#endif

// For the steps of a hot loop, whose state must stay in registers.
#define PRORES_INLINE [[gnu::always_inline]] inline
#define PRORES_INLINE_LAMBDA __attribute__((always_inline))

namespace prores::PRORES_PATH {

constexpr bool kAvx2Path = PRORES_AVX2;
constexpr OptimizationTarget kPath = kAvx2Path ? OptimizationTarget::AVX2 : OptimizationTarget::Baseline;

template <class OnBaseline, class OnAvx2>
using ByPath = std::conditional_t<kAvx2Path, OnAvx2, OnBaseline>;

}  // namespace prores::PRORES_PATH

namespace prores {
using namespace PRORES_PATH;  // For the members of Slice<P> and of the writers.
}

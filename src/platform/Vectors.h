// The vectors of the code path being compiled: four lanes of SSE2 or eight of AVX2. The compiler supplies their
// operators; this is the only file that names vector instructions. No load or store assumes alignment.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/CodePath.h"

#if PRORES_AVX2
#define PRORES_SIMD(operation) _mm256_##operation
#else
#define PRORES_SIMD(operation) _mm_##operation
#endif

namespace prores::PRORES_PATH {

constexpr size_t kLanes = kAvx2Path ? 8 : 4;

using Floats [[gnu::vector_size(4 * kLanes)]] = float;
using Doubles [[gnu::vector_size(4 * kLanes)]] = double;  // Half as many lanes.
using Ints [[gnu::vector_size(4 * kLanes)]] = int32_t;
using Uints [[gnu::vector_size(4 * kLanes)]] = uint32_t;
using RawBits [[gnu::vector_size(4 * kLanes)]] = long long;  // What the integer instructions take.

// The same bits under another vector type.
template <class To, class From>
PRORES_INLINE To As(From vector) {
  return reinterpret_cast<To>(vector);
}

// Arithmetic

PRORES_INLINE Floats Splat(float value) { return PRORES_SIMD(set1_ps)(value); }
PRORES_INLINE Doubles Splat(double value) { return PRORES_SIMD(set1_pd)(value); }

// NaN gives `low`.
PRORES_INLINE Floats Clamp(Floats value, float low, float high) {
  return PRORES_SIMD(min_ps)(PRORES_SIMD(max_ps)(value, Splat(low)), Splat(high));
}

PRORES_INLINE Floats ToFloats(Ints value) { return __builtin_convertvector(value, Floats); }
PRORES_INLINE Ints Truncate(Floats value) { return As<Ints>(PRORES_SIMD(cvttps_epi32)(value)); }
PRORES_INLINE Ints RoundToEven(Floats value) { return As<Ints>(PRORES_SIMD(cvtps_epi32)(value)); }

// How a * b + c is rounded: after each operation, or once. Only the AVX2 path can fuse.
enum class Steps { Separate, Fused };
constexpr Steps kPathSteps = kAvx2Path ? Steps::Fused : Steps::Separate;

template <Steps kSteps, class Vector, class Scalar>
PRORES_INLINE Vector MulAdd(Vector a, Scalar b, Vector c) {
  static_assert(kAvx2Path || kSteps == Steps::Separate);
  if constexpr (kSteps == Steps::Separate) {
    return a * b + c;
  } else if constexpr (std::is_same_v<Scalar, float>) {
    return PRORES_SIMD(fmadd_ps)(a, Splat(b), c);
  } else {
    return PRORES_SIMD(fmadd_pd)(a, Splat(b), c);
  }
}

// Applies `step` to every lane in double precision, and rounds the results to single.
template <class Step>
PRORES_INLINE Floats InDouble(Floats value, Step step) {
  const auto half = [step](__m128 lanes) { return PRORES_SIMD(cvtpd_ps)(step(PRORES_SIMD(cvtps_pd)(lanes))); };
#if PRORES_AVX2
  return _mm256_set_m128(half(_mm256_extractf128_ps(value, 1)), half(_mm256_castps256_ps128(value)));
#else
  return _mm_movelh_ps(half(value), half(_mm_movehl_ps(value, value)));
#endif
}

// Shuffles

// a0 b0 a1 b1 ..., over two vectors.
PRORES_INLINE std::array<Floats, 2> Interleave(Floats a, Floats b) {
  const Floats low = PRORES_SIMD(unpacklo_ps)(a, b), high = PRORES_SIMD(unpackhi_ps)(a, b);
#if PRORES_AVX2
  return {_mm256_permute2f128_ps(low, high, 0x20), _mm256_permute2f128_ps(low, high, 0x31)};
#else
  return {low, high};
#endif
}

// The pack instructions work within groups of 128 bits. This gathers their results in the vector's first half.
PRORES_INLINE Ints JoinPacked(RawBits packed) {
#if PRORES_AVX2
  return As<Ints>(_mm256_permute4x64_epi64(packed, 0x08));
#else
  return As<Ints>(packed);
#endif
}

// Narrows each lane to a signed 16-bit value, saturating. The result fills half a vector.
PRORES_INLINE Ints NarrowToInt16(Ints value) {
  return JoinPacked(PRORES_SIMD(packs_epi32)(As<RawBits>(value), As<RawBits>(value)));
}

// Narrows both 16-bit halves of each lane to bytes, saturating. The result fills half a vector.
PRORES_INLINE Ints NarrowWordsToBytes(Ints words) {
  return JoinPacked(PRORES_SIMD(packus_epi16)(As<RawBits>(words), As<RawBits>(words)));
}

// Loads: `Count` values into the first lanes. The other lanes are 0.

template <size_t Bytes>
PRORES_INLINE __m128i LoadBytes(const void* from) {
  if constexpr (Bytes == sizeof(__m128i)) {
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
  } else {
    long long bits = 0;
    std::memcpy(&bits, from, Bytes);
    return _mm_cvtsi64_si128(bits);
  }
}

template <size_t Count = kLanes>
PRORES_INLINE Ints LoadInts(const int16_t* from) {
  const __m128i values = LoadBytes<Count * sizeof(*from)>(from);
#if PRORES_AVX2
  return As<Ints>(_mm256_cvtepi16_epi32(values));
#else
  return As<Ints>(_mm_unpacklo_epi16(values, values)) >> 16;
#endif
}

template <size_t Count = kLanes>
PRORES_INLINE Ints LoadInts(const uint16_t* from) {
  return LoadInts<Count>(reinterpret_cast<const int16_t*>(from)) & UINT16_MAX;
}

template <size_t Count = kLanes>
PRORES_INLINE Floats LoadFloats(const int16_t* from) {
  return ToFloats(LoadInts<Count>(from));
}

template <size_t Count = kLanes>
PRORES_INLINE Floats LoadFloats(const float* from) {
  if constexpr (Count == kLanes) {
    return PRORES_SIMD(loadu_ps)(from);
  } else {
    const __m128 values = _mm_castsi128_ps(LoadBytes<Count * sizeof(*from)>(from));
#if PRORES_AVX2
    return _mm256_zextps128_ps256(values);
#else
    return values;
#endif
  }
}

// Stores

template <size_t Bytes, class Vector>
PRORES_INLINE void StoreBytes(void* to, Vector vector) {
  static_assert(Bytes <= sizeof(vector));
  std::memcpy(to, &vector, Bytes);
}

template <size_t Bytes>
PRORES_INLINE void StoreBytes(uint8_t* to, const std::array<Floats, 2>& pair) {
  constexpr size_t kFirst = std::min(Bytes, sizeof(Floats));
  StoreBytes<kFirst>(to, pair[0]);
  if constexpr (Bytes > kFirst) StoreBytes<Bytes - kFirst>(to + kFirst, pair[1]);
}

PRORES_INLINE void Store(float* to, Floats value) { StoreBytes<sizeof(value)>(to, value); }

// Saturates.
PRORES_INLINE void Store(int16_t* to, Ints value) { StoreBytes<sizeof(value) / 2>(to, NarrowToInt16(value)); }

// Stores lane i of the four vectors as four consecutive values at to + i * stride.
PRORES_INLINE void StoreTransposed(float* to, size_t stride, Floats a, Floats b, Floats c, Floats d) {
  const Floats ab01 = PRORES_SIMD(unpacklo_ps)(a, b), ab23 = PRORES_SIMD(unpackhi_ps)(a, b);
  const Floats cd01 = PRORES_SIMD(unpacklo_ps)(c, d), cd23 = PRORES_SIMD(unpackhi_ps)(c, d);
  const auto store = [to, stride](size_t lane, Floats values) {
#if PRORES_AVX2
    _mm256_storeu2_m128(to + (lane + 4) * stride, to + lane * stride, values);
#else
    _mm_storeu_ps(to + lane * stride, values);
#endif
  };
  store(0, PRORES_SIMD(shuffle_ps)(ab01, cd01, 0x44));
  store(1, PRORES_SIMD(shuffle_ps)(ab01, cd01, 0xee));
  store(2, PRORES_SIMD(shuffle_ps)(ab23, cd23, 0x44));
  store(3, PRORES_SIMD(shuffle_ps)(ab23, cd23, 0xee));
}

// Stores value i of four rows of eight values as four consecutive values at to + i * stride.
PRORES_INLINE void StoreTransposed(int16_t* to, size_t stride, const int16_t (*rows)[8]) {
  const __m128i a = LoadBytes<16>(rows[0]), b = LoadBytes<16>(rows[1]);
  const __m128i c = LoadBytes<16>(rows[2]), d = LoadBytes<16>(rows[3]);
  const auto store = [to, stride](size_t first, __m128i ab, __m128i cd) {
    const __m128i low = _mm_unpacklo_epi32(ab, cd), high = _mm_unpackhi_epi32(ab, cd);
    StoreBytes<8>(to + (first + 0) * stride, low[0]);
    StoreBytes<8>(to + (first + 1) * stride, low[1]);
    StoreBytes<8>(to + (first + 2) * stride, high[0]);
    StoreBytes<8>(to + (first + 3) * stride, high[1]);
  };
  store(0, _mm_unpacklo_epi16(a, b), _mm_unpacklo_epi16(c, d));
  store(4, _mm_unpackhi_epi16(a, b), _mm_unpackhi_epi16(c, d));
}

}  // namespace prores::PRORES_PATH

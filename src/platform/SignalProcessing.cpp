/*
 * Keeps one pointer to the level in force, which pairs a transform table with its version record
 * so that both switch together. ActiveInverseDcts reads it; ippInit and ippSetCpuFeatures redirect
 * it.
 */
#include "platform/SignalProcessing.h"

namespace prores {
namespace {

struct Level {
  const InverseDcts* transforms;
  IppLibraryVersion version;
};

template <OptimizationTarget P>
constexpr Level kLevel = {
    &CodeLevel<P>::transforms,
    {PRORES_VERSION_MAJOR, PRORES_VERSION_MINOR, PRORES_VERSION_PATCH, "prores-decoder built-in inverse DCTs",
     PRORES_VERSION, P == OptimizationTarget::AVX2 ? "AVX2" : "SSE2"}};

// Constant initialisation makes the baseline transforms usable even before ippInit runs.
constinit const Level* activeLevel = &kLevel<OptimizationTarget::Baseline>;

}  // namespace

const InverseDcts& ActiveInverseDcts() { return *activeLevel->transforms; }

void ippInit() { ippSetCpuFeatures(CpuFeatures()); }

int ippGetCpuFeatures(uint64_t* features) {
  if (features == nullptr) return kIppNullPointer;
  *features = CpuFeatures();
  return kIppOk;
}

int ippSetCpuFeatures(uint64_t features) {
  // One unsupported bit rejects the whole request and leaves the level unchanged; 0 passes and
  // selects Baseline.
  if ((features & ~CpuFeatures()) != 0) return kIppFeatureMissing;
  activeLevel =
      (features & cpu::kAvx2) != 0 ? &kLevel<OptimizationTarget::AVX2> : &kLevel<OptimizationTarget::Baseline>;
  return kIppOk;
}

const IppLibraryVersion* ippGetLibVersion() { return &activeLevel->version; }

}  // namespace prores

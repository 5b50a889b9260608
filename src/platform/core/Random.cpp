#include "platform/core/Random.h"

#include <random>

#include "platform/core/ProcessResets.h"

namespace {
constexpr uint32_t kDefaultSeed = 20261223;
std::mt19937& Generator() {
  static std::mt19937 generator(kDefaultSeed);
  return generator;
}
const ProcessResets::Registration reset([] { Generator().seed(kDefaultSeed); });
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

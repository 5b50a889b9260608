#include "platform/core/Random.h"

#include <random>

#include "platform/core/ProcessValue.h"

namespace {
constexpr uint32_t kDefaultSeed = 20261223;
std::mt19937& Generator() {
  static ProcessValue<std::mt19937> generator{std::mt19937(kDefaultSeed)};
  return generator;
}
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

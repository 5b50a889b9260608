/*
 * Draws numbers and points from one shared Mersenne Twister, so each draw shifts the sequence
 * later callers see.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <numbers>
#include <random>

#include "platform/core/ProcessValue.h"

namespace {
constexpr uint32_t kDefaultSeed = 20261223;
std::mt19937& Generator() {
  // The wrapper keeps a copy of the freshly seeded generator, so a process reset also undoes
  // InitState.
  static ProcessValue<std::mt19937> generator{std::mt19937(kDefaultSeed)};
  return generator;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes its upper bound, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

Vector2 Random::InsideUnitCircle() {
  // The square root spreads the radius so that equal areas are equally likely.
  float radius = std::sqrt(Range(0.0f, 1.0f));
  float angle = Range(0.0f, 2 * std::numbers::pi_v<float>);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

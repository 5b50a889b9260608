#pragma once
#include <cstdint>

#include "platform/core/Math.h"

// The game's random numbers: one seeded generator, reset with the process state so runs and
// tests repeat.
class Random {
 public:
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A number in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A point drawn uniformly from the disc of radius 1 about the origin, edge included.
  static Vector2 InsideUnitCircle();
  static void InitState(uint32_t seed);
};

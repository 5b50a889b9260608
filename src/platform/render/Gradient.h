#pragma once
#include <vector>

#include "platform/core/Math.h"

struct GradientColorKey {
  Color color;
  float time = 0;  // 0..1 along the gradient
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// A colour along 0..1: colour keys give red, green and blue, alpha keys give alpha, each blended
// linearly between neighbouring keys and held beyond the first and last.
class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys{{Color::white(), 0}, {Color::white(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
  // Replaces the keys, ordered by time.
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float t) const;
};

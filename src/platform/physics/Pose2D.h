#pragma once
#include "platform/core/Math.h"

// A collider's placement in the world, flattened to the plane: a 2D affine map plus the factor
// a circle's radius grows by.
struct Pose2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  float radiusScale = 1;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  static Pose2D FromMatrix(const Matrix4x4& m);
};

/*
 * Flattens a world matrix whose first index picks the column, so translation sits in m[3].
 */
#include "platform/physics/Pose2D.h"

#include <algorithm>
#include <cmath>

Pose2D Pose2D::FromMatrix(const Matrix4x4& m) {
  Pose2D p;
  p.a = m.m[0][0], p.b = m.m[0][1];
  p.c = m.m[1][0], p.d = m.m[1][1];
  p.tx = m.m[3][0], p.ty = m.m[3][1];
  auto length = [&](int col) {
    return std::sqrt(m.m[col][0] * m.m[col][0] + m.m[col][1] * m.m[col][1] + m.m[col][2] * m.m[col][2]);
  };
  // Lengths include z, so tilting keeps the radius.
  p.radiusScale = std::max(length(0), length(1));
  return p;
}

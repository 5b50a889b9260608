#include "platform/physics/WorldPose.h"

#include <cstring>

#include "platform/core/Transform.h"

Pose2D Pose2D::FromMatrix(const Matrix4x4& m) {
  Pose2D p;
  p.a = m.m[0][0], p.b = m.m[0][1];
  p.c = m.m[1][0], p.d = m.m[1][1];
  p.tx = m.m[3][0], p.ty = m.m[3][1];
  auto length = [&](int col) {
    return std::sqrt(m.m[col][0] * m.m[col][0] + m.m[col][1] * m.m[col][1] + m.m[col][2] * m.m[col][2]);
  };
  p.radiusScale = std::max(length(0), length(1));
  return p;
}

const Pose2D& WorldPose::Get(const Transform& transform) {
  bool changed = false;
  int depth = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
    if (depth >= kMaxLevels) {
      changed = true;
      break;
    }
    Local now{t->localPosition, t->localRotation, t->localScale};
    if (std::memcmp(&now, &levels_[depth], sizeof now) != 0) {
      levels_[depth] = now;
      changed = true;
    }
  }
  if (changed || depth != depth_) {
    pose_ = Pose2D::FromMatrix(transform.localToWorldMatrix());
    depth_ = depth >= kMaxLevels ? -1 : depth;
  }
  return pose_;
}

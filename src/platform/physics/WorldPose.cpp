/*
 * Keeps a transform's flattened world pose and rebuilds it only when the local values or the
 * length of its parent chain differ from the last read.
 */
#include "platform/physics/WorldPose.h"

#include <cstring>

#include "platform/core/Transform.h"

// Packs ten floats into five words; the 8-byte copies rely on neighbouring members being adjacent
// in memory.
WorldPose::Local WorldPose::Local::Of(const Transform& t) {
  Local l;
  uint32_t positionZ, scaleZ;
  std::memcpy(&l.word[0], &t.localPosition.x, 8);
  std::memcpy(&positionZ, &t.localPosition.z, 4);
  std::memcpy(&l.word[1], &t.localRotation.x, 8);
  std::memcpy(&l.word[2], &t.localRotation.z, 8);
  std::memcpy(&l.word[3], &t.localScale.x, 8);
  std::memcpy(&scaleZ, &t.localScale.z, 4);
  l.word[4] = uint64_t{positionZ} << 32 | scaleZ;
  return l;
}

bool WorldPose::Local::SameAs(const Local& o) const {
  return ((word[0] ^ o.word[0]) | (word[1] ^ o.word[1]) | (word[2] ^ o.word[2]) | (word[3] ^ o.word[3]) |
          (word[4] ^ o.word[4])) == 0;
}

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
    Local now = Local::Of(*t);
    if (!now.SameAs(levels_[depth])) {
      // The walk goes on after a difference so that every level is saved; stopping early would
      // force another rebuild next time.
      levels_[depth] = now;
      changed = true;
    }
  }
  // The depth check catches a removed top parent, when all remaining levels still match.
  if (changed || depth != depth_) {
    pose_ = Pose2D::FromMatrix(transform.localToWorldMatrix());
    // Chains of six or more levels store -1, which no real depth equals, so they are rebuilt on
    // each read.
    depth_ = depth >= kMaxLevels ? -1 : depth;
  }
  return pose_;
}

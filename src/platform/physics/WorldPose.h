#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Math.h"

class Transform;

// A collider's placement in the world, flattened to the plane: a 2D affine map plus the factor
// a circle's radius grows by.
struct Pose2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  float radiusScale = 1;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  static Pose2D FromMatrix(const Matrix4x4& m);
};

// The world pose of one transform, kept between reads. Transforms carry no change flag, so each
// read compares the local values of every transform up to the root with the ones it was built
// from and rebuilds only when one differs: the result is never stale, and an unchanged chain costs
// a few comparisons instead of a matrix product per level.
class WorldPose {
 public:
  const Pose2D& Get(const Transform& transform);

 private:
  // A transform's local position, rotation and scale as raw bits: comparing words is several
  // times cheaper than comparing ten floats, and bits that match give the same matrix.
  struct Local {
    uint64_t word[5];
    static Local Of(const Transform& t);
    bool SameAs(const Local& o) const;
  };
  static constexpr int kMaxLevels = 6;  // deeper chains are rebuilt on every read
  Pose2D pose_;
  int depth_ = -1;  // -1: nothing kept yet
  std::array<Local, kMaxLevels> levels_{};
};

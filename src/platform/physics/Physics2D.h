#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// Queries over the world bounds of every enabled collider on an active object; edges count, so
// a shape that only touches the query is found. Every query sees every change made before it: an
// object moved a moment ago is found where it is now. A query costs O(log N + hits), plus
// bringing the broad phase up to date with whatever moved or changed since the previous query.
// The colliders returned are valid for the frame only: keep a Ref<Collider2D> to hold one longer.
class Physics2D {
 public:
  // Colliders whose bounds meet the circle, in collider creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = LayerMask::All());
  // Hits along the ray, nearest first (ties in creation order); a ray that starts inside a
  // collider hits it at distance 0.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              LayerMask mask = LayerMask::All());
  // The first collider, in creation order, whose bounds contain the point, or nullptr.
  static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::All());
  // Every collider whose bounds contain the point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = LayerMask::All());
};

#pragma once
#include <algorithm>

#include "platform/core/Math.h"

// An axis-aligned box in world units. Edges count as inside, so touching boxes intersect.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Only x and y count: the game is flat.
  bool Contains(Vector3 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y;
  }
  void Encapsulate(const Bounds& o) {
    Vector3 lo{std::min(min().x, o.min().x), std::min(min().y, o.min().y), std::min(min().z, o.min().z)};
    Vector3 hi{std::max(max().x, o.max().x), std::max(max().y, o.max().y), std::max(max().z, o.max().z)};
    *this = FromMinMax(lo, hi);
  }
};

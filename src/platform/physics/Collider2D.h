#pragma once
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A 2D collider. Queries use its world axis-aligned bounds. Disabled colliders and colliders
// on inactive objects are never found; triggers are.
class Collider2D : public Component {
 public:
  Vector2 offset;
  bool isTrigger = false;
  // World axis-aligned bounds.
  virtual Bounds bounds() const = 0;
  bool OverlapPoint(Vector2 point) const { return bounds().Contains(point); }
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  Bounds bounds() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Bounds bounds() const override;
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;  // local
  Bounds bounds() const override;
};

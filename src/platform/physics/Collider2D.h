#pragma once
#include <cstddef>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/WorldPose.h"

// A 2D collider. Queries use its world axis-aligned bounds: the box around its shape under the
// object's world position, rotation and scale. Disabled colliders and colliders on inactive
// objects are never found; triggers are. Colliders are found in the order they were created.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vector2 offset;  // local, from the object's origin to the shape's centre
  bool isTrigger = false;
  // World axis-aligned bounds.
  virtual Bounds bounds() const = 0;
  bool OverlapPoint(Vector2 point) const { return bounds().Contains(point); }

  static void Fields(FieldList<Collider2D>& f) {
    f.Add("offset", &Collider2D::offset).Add("isTrigger", &Collider2D::isTrigger);
  }

  // The shape's world bounds under `pose`.
  virtual Bounds BoundsUnder(const Pose2D& pose) const = 0;

 private:
  friend class ColliderRegistry;
  size_t registryIndex_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D();
  Vector2 size{1, 1};
  Bounds bounds() const override;
  Bounds BoundsUnder(const Pose2D& pose) const override;
  // Added at run time with its size never set, the box fits the renderer on its object.
  void Awake() override;

  static void Fields(FieldList<BoxCollider2D>& f) { f.Inherit<Collider2D>().Add("size", &BoxCollider2D::size); }

 private:
  void FitToRenderer();
  bool addedAtRunTime_;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Bounds bounds() const override;
  Bounds BoundsUnder(const Pose2D& pose) const override;

  static void Fields(FieldList<CircleCollider2D>& f) {
    f.Inherit<Collider2D>().Add("radius", &CircleCollider2D::radius);
  }
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;  // local, relative to offset
  Bounds bounds() const override;
  Bounds BoundsUnder(const Pose2D& pose) const override;

  static void Fields(FieldList<PolygonCollider2D>& f) {
    f.Inherit<Collider2D>().Add("points", &PolygonCollider2D::points);
  }
};

#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Pose2D.h"
#include "platform/reflect/Fields.h"

// A 2D collider. Queries use its world axis-aligned bounds: the box around its shape under the
// object's world position, rotation and scale. Disabled colliders and colliders on inactive
// objects are never found; triggers are. Colliders are found in the order they were created.
// The shape is changed through setters, so the queries' broad phase learns of every change.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }  // local, from the object's origin to the shape's centre
  void SetOffset(Vector2 offset);
  bool isTrigger = false;
  // World axis-aligned bounds.
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const { return bounds().Contains(point); }

  static void Fields(FieldList<Collider2D>& f);

  // The shape's world bounds under `pose`, in the plane. Four floats, so a call hands them back in
  // registers: the broad phase asks for them of every collider that moved.
  struct FlatBounds {
    Vector2 center, extents;
  };
  virtual FlatBounds BoundsUnder(const Pose2D& pose) const = 0;

 protected:
  // Tells the broad phase that the shape changed.
  void ShapeChanged();

 private:
  friend class ColliderRegistry;
  Vector2 offset_;
  uint32_t registrySlot_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D();
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  FlatBounds BoundsUnder(const Pose2D& pose) const override;
  // Added at run time with its size never set, the box fits the renderer on its object.
  void Awake() override;

  static void Fields(FieldList<BoxCollider2D>& f);

 private:
  void FitToRenderer();
  Vector2 size_{1, 1};
  bool addedAtRunTime_;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // The world circle itself holds the point, edge included; the queries and OverlapPoint use
  // the bounds, which also hold the corners of the square around the circle.
  bool CircleContains(Vector2 point) const;
  FlatBounds BoundsUnder(const Pose2D& pose) const override;

  static void Fields(FieldList<CircleCollider2D>& f);

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }  // local, relative to offset
  void SetPoints(std::vector<Vector2> points);
  FlatBounds BoundsUnder(const Pose2D& pose) const override;

  static void Fields(FieldList<PolygonCollider2D>& f);

 private:
  std::vector<Vector2> points_;
};

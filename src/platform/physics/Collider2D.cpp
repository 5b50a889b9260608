/*
 * Reduces each collider shape to an axis-aligned box in the world plane. BoundsUnder maps the
 * local shape through a pose, and bounds() calls it with the pose of the object's current matrix,
 * so nothing computed here is kept between calls. Construction and destruction enter and leave the
 * registry, while the setters store a value and then report it through ShapeChanged. A box added
 * by code can also take its size and offset from a renderer when it awakes.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/internal/ColliderRegistry.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Renderer.h"

void Collider2D::Fields(FieldList<Collider2D>& f) {
  // The offset is bound through its setter so that a write reports the changed shape; isTrigger
  // has no part in the bounds and is bound directly.
  f.Add("offset", &Collider2D::offset, &Collider2D::SetOffset).Add("isTrigger", &Collider2D::isTrigger);
}

REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Fields(FieldList<BoxCollider2D>& f) {
  f.Inherit<Collider2D>().Add("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Fields(FieldList<CircleCollider2D>& f) {
  f.Inherit<Collider2D>().Add("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Fields(FieldList<PolygonCollider2D>& f) {
  f.Inherit<Collider2D>().Add("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}

namespace {
Pose2D CurrentPose(const Component& c) { return Pose2D::FromMatrix(c.transform().localToWorldMatrix()); }
}  // namespace

// The derived shape does not exist yet here, and BoundsUnder is still pure virtual, so
// registration must not ask for the bounds.
Collider2D::Collider2D() { ColliderRegistry::Add(this); }

Collider2D::~Collider2D() { ColliderRegistry::Remove(this); }

Bounds Collider2D::bounds() const {
  FlatBounds b = BoundsUnder(CurrentPose(*this));
  return {Vector3(b.center), {b.extents.x, b.extents.y, 0}};
}

void Collider2D::ShapeChanged() { ColliderRegistry::ShapeChanged(this); }

void Collider2D::SetOffset(Vector2 offset) {
  // An equal value returns before the report, so setting the same offset again causes no broad
  // phase work.
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  // The points are not compared with the old ones, so each call reports a change, even for an
  // identical list.
  points_ = std::move(points);
  ShapeChanged();
}

// Scene files and copies are built in a batch and carry their sizes; a box made outside one was
// added by code.
BoxCollider2D::BoxCollider2D() : addedAtRunTime_(!World::InBatch()) {}

Collider2D::FlatBounds BoxCollider2D::BoundsUnder(const Pose2D& p) const {
  // The extents add up how far each half side reaches along each world axis. A 2 by 1 box turned
  // by 90 degrees has a = 0, b = 1, c = -1, d = 0, which gives extents (0.5, 1). The absolute
  // values keep the extents positive under a negative size or a mirroring scale.
  float hx = std::abs(size_.x) * 0.5f, hy = std::abs(size_.y) * 0.5f;
  return {p.Apply(offset()), {std::abs(p.a) * hx + std::abs(p.c) * hy, std::abs(p.b) * hx + std::abs(p.d) * hy}};
}

void BoxCollider2D::Awake() {
  // A size of exactly (1, 1) counts as never set, even if code assigned it before this call.
  if (addedAtRunTime_ && size_ == Vector2{1, 1}) FitToRenderer();
}

// The renderer's world box, seen in the object's own axes.
void BoxCollider2D::FitToRenderer() {
  Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return;
  Bounds world = renderer->bounds();
  // A renderer box without width or height gives nothing to fit, so the default size stays.
  if (world.extents.x <= 0 || world.extents.y <= 0) return;
  Matrix4x4 toLocal = transform().worldToLocalMatrix();
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  // All four corners are needed because rotation can make any of them the local extreme. With the
  // object at the centre of a 2 by 2 world box, unscaled and turned by 45 degrees, the local size
  // becomes about 2.83 by 2.83.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      Vector3 corner = toLocal.MultiplyPoint(world.center + Vector3(sx * world.extents.x, sy * world.extents.y, 0));
      lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y)};
      hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y)};
    }
  if (!std::isfinite(lo.x + lo.y + hi.x + hi.y)) return;  // a zero scale has no local space
  SetSize(hi - lo);
  SetOffset((lo + hi) * 0.5f);
}

bool CircleCollider2D::CircleContains(Vector2 point) const {
  Pose2D p = CurrentPose(*this);
  Vector2 fromCentre = point - p.Apply(offset());
  // The radius grows by the larger axis scale, so a circle stays a circle: radius 0.5 under scale
  // (2, 1) becomes 1.
  float r = std::abs(radius_) * p.radiusScale;
  return fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y <= r * r;
}

Collider2D::FlatBounds CircleCollider2D::BoundsUnder(const Pose2D& p) const {
  float r = std::abs(radius_) * p.radiusScale;
  return {p.Apply(offset()), {r, r}};
}

Collider2D::FlatBounds PolygonCollider2D::BoundsUnder(const Pose2D& p) const {
  // Starting from a real point keeps the box finite; without points it shrinks to zero size at the
  // offset. The offset is added before the pose is applied, so it turns and scales with the
  // object.
  Vector2 first = p.Apply(offset() + (points_.empty() ? Vector2{} : points_[0]));
  Vector2 lo = first, hi = first;
  for (Vector2 local : points_) {
    Vector2 w = p.Apply(offset() + local);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {(lo + hi) * 0.5f, {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f}};
}

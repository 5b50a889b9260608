#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderRegistry.h"

namespace {
// Calls `visit(collider, bounds)` for every enabled collider in the mask, in creation order;
// `visit` returns false to stop. Whether the object is active is left to the caller's hits,
// since walking up the hierarchy costs more than the bounds test it follows.
template <class F>
void Scan(LayerMask mask, F&& visit) {
  for (auto& e : ColliderRegistry::Entries()) {
    Collider2D* c = e.collider;
    GameObject* object = c->gameObject();
    if (!object || c->isDestroying() || !c->enabled() || !mask.Contains(object->layer)) continue;
    if (!visit(c, c->BoundsUnder(e.pose.Get(object->transform)))) return;
  }
}

bool Found(const Collider2D* c) { return c->gameObject()->activeInHierarchy(); }

bool CircleMeetsBox(Vector2 center, float radius, const Bounds& b) {
  float dx = std::max({b.center.x - b.extents.x - center.x, 0.0f, center.x - b.center.x - b.extents.x});
  float dy = std::max({b.center.y - b.extents.y - center.y, 0.0f, center.y - b.center.y - b.extents.y});
  return radius >= 0 && dx * dx + dy * dy <= radius * radius;
}

// Distance along the unit direction at which the ray enters the box, if it does within `length`.
bool RayEntersBox(Vector2 origin, Vector2 unit, float length, const Bounds& b, float& entry) {
  float enter = 0, exit = length;
  const float o[2] = {origin.x, origin.y}, d[2] = {unit.x, unit.y};
  const float lo[2] = {b.center.x - b.extents.x, b.center.y - b.extents.y};
  const float hi[2] = {b.center.x + b.extents.x, b.center.y + b.extents.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  entry = enter;
  return true;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  std::vector<Collider2D*> hits;
  Scan(mask, [&](Collider2D* c, const Bounds& b) {
    if (CircleMeetsBox(center, radius, b) && Found(c)) hits.push_back(c);
    return true;
  });
  return hits;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  float magnitude = direction.magnitude();
  Vector2 unit = magnitude > 0 ? direction * (1 / magnitude) : Vector2{};
  float length = std::max(distance, 0.0f);
  std::vector<RaycastHit2D> hits;
  Scan(mask, [&](Collider2D* c, const Bounds& b) {
    float entry = 0;
    if (RayEntersBox(origin, unit, length, b, entry) && Found(c)) hits.push_back({c, origin + unit * entry, entry});
    return true;
  });
  std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  Collider2D* hit = nullptr;
  Scan(mask, [&](Collider2D* c, const Bounds& b) {
    if (b.Contains(point) && Found(c)) hit = c;
    return hit == nullptr;
  });
  return hit;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  std::vector<Collider2D*> hits;
  Scan(mask, [&](Collider2D* c, const Bounds& b) {
    if (b.Contains(point) && Found(c)) hits.push_back(c);
    return true;
  });
  return hits;
}

/*
 * Answers point, circle and ray queries in two stages. The registry's tree offers candidate slots,
 * then an exact test against the box and the layer mask decide which enter a hit list shared by
 * the queries. That list is sorted or searched for its lowest order, since the tree's own order
 * means nothing to callers, and the result is copied out before the next query clears it.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/internal/ColliderRegistry.h"

namespace {
using Box = AabbTree::Box;

struct Hit {
  float distance;
  uint64_t order;
  Collider2D* collider;
};
// Reused by every query (they never nest), so a query allocates only the list it returns.
std::vector<Hit>& Scratch() {
  static std::vector<Hit> hits;
  hits.clear();
  return hits;
}

bool InMask(const Collider2D* c, LayerMask mask) { return mask.Contains(c->gameObject()->layer); }

// The tree after every change so far, with the candidates it returns filtered by `mask`.
template <class Find>
void Candidates(LayerMask mask, std::vector<Hit>& hits, Find&& find) {
  // This must run before the tree is read, or colliders that moved since the last query would be
  // tested at their old places.
  ColliderRegistry::Synchronise();
  find(ColliderRegistry::Tree(), [&](uint32_t slot, float distance) {
    const ColliderRegistry::Entry& e = ColliderRegistry::At(slot);
    if (InMask(e.collider, mask)) hits.push_back({distance, e.order, e.collider});
  });
}

void ByCreation(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.order < y.order; });
}

std::vector<Collider2D*> Colliders(const std::vector<Hit>& hits) {
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

bool CircleMeetsBox(Vector2 center, float radius, const Box& b) {
  // Each term is the gap between the centre and the box on one axis, 0 when the centre lies
  // between the edges. For a box from (0, 0) to (2, 2) and a circle of radius 1 at (3, 3), both
  // gaps are 1 and 2 > 1, so they do not meet.
  float dx = std::max({b.minX - center.x, 0.0f, center.x - b.maxX});
  float dy = std::max({b.minY - center.y, 0.0f, center.y - b.maxY});
  // Squaring would hide a negative radius, so it is rejected first.
  return radius >= 0 && dx * dx + dy * dy <= radius * radius;
}

bool BoxContains(const Box& b, Vector2 p) { return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY; }

// Distance along the unit direction at which the ray enters the box, if it does within `length`.
bool RayEntersBox(Vector2 origin, Vector2 unit, float length, const Box& b, float& entry) {
  // Keeps the span of distances at which the ray is inside the box on both axes. From (0, 0) along
  // (1, 0), a box with x from 2 to 4 and y from -1 to 1 narrows the span to 2..4, so the entry is
  // 2. Starting at 0 makes a ray that begins inside hit at distance 0.
  float enter = 0, exit = length;
  const float o[2] = {origin.x, origin.y}, d[2] = {unit.x, unit.y};
  const float lo[2] = {b.minX, b.minY};
  const float hi[2] = {b.maxX, b.maxY};
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this axis's edges never crosses them, so its origin must already lie
    // between them; dividing could give 0 / 0 on an edge.
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
    // A negative direction reaches the high edge first.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  entry = enter;
  return true;
}

// Returns the shared list unsorted; the caller must finish with it before another query starts.
std::vector<Hit>& PointHits(Vector2 point, LayerMask mask) {
  std::vector<Hit>& hits = Scratch();
  Candidates(mask, hits, [&](const AabbTree& tree, auto&& found) {
    tree.Query({point.x, point.y, point.x, point.y}, [&](uint32_t slot, const Box& b) {
      if (BoxContains(b, point)) found(slot, 0);
    });
  });
  return hits;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  std::vector<Hit>& hits = Scratch();
  Candidates(mask, hits, [&](const AabbTree& tree, auto&& found) {
    // The square around the circle finds candidates; its corners lie outside the circle, hence the
    // second test.
    Box area{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
    tree.Query(area, [&](uint32_t slot, const Box& b) {
      if (CircleMeetsBox(center, radius, b)) found(slot, 0);
    });
  });
  ByCreation(hits);
  return Colliders(hits);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  float magnitude = direction.magnitude();
  // A zero direction stays zero, so only boxes that hold the origin are hit, at distance 0. A
  // negative distance is cut to 0 and has the same effect.
  Vector2 unit = magnitude > 0 ? direction * (1 / magnitude) : Vector2{};
  float length = std::max(distance, 0.0f);
  std::vector<Hit>& hits = Scratch();
  Candidates(mask, hits, [&](const AabbTree& tree, auto&& found) {
    tree.Raycast(origin, unit, length, [&](uint32_t slot, const Box& b) {
      float entry = 0;
      if (RayEntersBox(origin, unit, length, b, entry)) found(slot, entry);
    });
  });
  // Rays starting inside several boxes give several hits at 0, so creation order settles the ties.
  std::sort(hits.begin(), hits.end(),
            [](const Hit& x, const Hit& y) { return x.distance < y.distance || (x.distance == y.distance && x.order < y.order); });
  std::vector<RaycastHit2D> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back({h.collider, origin + unit * h.distance, h.distance});
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  std::vector<Hit>& hits = PointHits(point, mask);
  // Only the earliest collider is wanted, so one pass replaces a sort.
  auto first = std::min_element(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.order < y.order; });
  return first == hits.end() ? nullptr : first->collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  std::vector<Hit>& hits = PointHits(point, mask);
  ByCreation(hits);
  return Colliders(hits);
}

/*
 * Compares the physics queries, which answer from a broad phase, with a plain scan over the
 * colliders' current bounds. AddObject fills the town, ChangeSomething alters it in one random
 * way, and CheckQueries asks the same questions of Physics2D and of the scans. Results must match
 * in order as well as content, so the scans work from a list kept in creation order. Step has to
 * run now and then, as destroyed objects are not freed before it.
 */
#include "platform/physics/internal/ColliderRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace {
// A town of colliders under a few levels of parents, changed at random in every way the broad
// phase must follow, with each query checked against a scan of every collider's current bounds.
class BroadPhase : public EngineTest {
 protected:
  // The fixed seed makes a run repeatable with the same standard library, so the step number in a
  // failure message leads back to the same changes.
  std::mt19937 random{12345};
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Collider2D>> colliders;  // creation order

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  // The upper bound of the distribution is inclusive, hence n - 1. n must be at least 1, as 0 - 1
  // wraps to the largest size_t; AnyObject and AnyCollider check for an empty list first.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  GameObject* AnyObject() {
    std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
    return objects.empty() ? nullptr : objects[Pick(objects.size())].get();
  }
  Collider2D* AnyCollider() {
    // Drops references to freed colliders. erase_if keeps the rest in order, which the scans need
    // for their creation order.
    std::erase_if(colliders, [](const Ref<Collider2D>& c) { return !c; });
    return colliders.empty() ? nullptr : colliders[Pick(colliders.size())].get();
  }

  void AddObject() {
    // The parent may itself be a child, so repeated calls build nested levels.
    GameObject* parent = Chance(0.5f) ? AnyObject() : nullptr;
    GameObject* o = GameObject::Create("Thing " + std::to_string(objects.size()), parent);
    o->transform.SetLocalPosition({Uniform(-20, 20), Uniform(-20, 20), 0});
    objects.push_back(o);
    if (Chance(0.2f)) return;  // a plain parent
    switch (Pick(3)) {
      case 0: o->AddComponent<BoxCollider2D>()->SetSize({Uniform(0.1f, 3), Uniform(0.1f, 3)}); break;
      case 1: o->AddComponent<CircleCollider2D>()->SetRadius(Uniform(0.1f, 2)); break;
      default: o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {Uniform(0.1f, 2), 0}, {0, Uniform(0.1f, 2)}});
    }
    // Fetched through the base class, so one list holds the three shapes.
    colliders.push_back(o->GetComponent<Collider2D>());
  }

  void ChangeSomething() {
    GameObject* o = AnyObject();
    Collider2D* c = AnyCollider();
    // Random destruction can empty either list; adding an object then takes the place of the
    // change.
    if (!o || !c) return AddObject();
    Transform& t = o->transform;
    // Pick(12) gives 0 to 11, so `default` stands for 11 alone. A new case needs a larger number
    // here.
    switch (Pick(12)) {
      case 0: t.SetLocalPosition({Uniform(-20, 20), Uniform(-20, 20), 0}); break;
      // A nudge of at most 0.01 along each axis, next to the jumps of case 0: the broad phase may
      // absorb such a move in its slack, but the answers must still follow the exact bounds.
      case 1: t.SetLocalPosition(t.localPosition() + Vector3(Uniform(-0.01f, 0.01f), Uniform(-0.01f, 0.01f), 0)); break;
      case 2: t.SetLocalEulerAngles({0, 0, Uniform(0, 360)}); break;
      // The x scale may be negative, which mirrors the shape, so its bounds must still come out
      // with min below max.
      case 3: t.SetLocalScale({Uniform(-2, 2), Uniform(0.2f, 2), 1}); break;
      // The new parent may turn out to be the object itself or one of its children. The scan reads
      // whatever bounds result, so the test need not predict the outcome.
      case 4: t.SetParent(Chance(0.3f) ? nullptr : &AnyObject()->transform, Chance(0.5f)); break;
      case 5: o->SetActive(!o->activeSelf()); break;
      case 6: c->SetEnabled(!c->enabled()); break;
      case 7: c->SetOffset({Uniform(-1, 1), Uniform(-1, 1)}); break;
      case 8:
        // Does nothing when the picked collider is a circle or a polygon.
        if (auto* box = dynamic_cast<BoxCollider2D*>(c)) box->SetSize({Uniform(0.1f, 3), Uniform(0.1f, 3)});
        break;
      case 9: GameObject::Destroy(Chance(0.5f) ? o : c->gameObject()); break;
      case 10: GameObject::Destroy(c); break;
      default: AddObject();
    }
  }

  // The colliders that a query may return. A destroyed one can still be reached through its Ref
  // until Step frees it, so isDestroying is asked as well.
  std::vector<Collider2D*> Findable() {
    std::vector<Collider2D*> out;
    for (auto& ref : colliders)
      if (Collider2D* c = ref.get(); c && !c->isDestroying() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }

  // The answers of a scan over every collider, in creation order.
  std::vector<Collider2D*> ScanCircle(Vector2 center, float radius) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Findable()) {
      Bounds b = c->bounds();
      // The gap between the centre and the box along x, 0 when the centre lies within its span.
      // For a box from 1 to 2 and a centre at 0.5 it is max(0.5, 0, -1.5) = 0.5.
      float dx = std::max({b.min().x - center.x, 0.0f, center.x - b.max().x});
      float dy = std::max({b.min().y - center.y, 0.0f, center.y - b.max().y});
      // Touching counts as a hit, so a radius of 0 turns this into a point test that includes the
      // edges.
      if (dx * dx + dy * dy <= radius * radius) out.push_back(c);
    }
    return out;
  }
  std::vector<Collider2D*> ScanRay(Vector2 origin, Vector2 unit, float length) {
    std::vector<std::pair<float, Collider2D*>> hits;
    for (Collider2D* c : Findable()) {
      Bounds b = c->bounds();
      // The stretch of the ray still inside the box, narrowed by one axis at a time. Starting at 0
      // means that a ray which begins inside a box hits at distance 0.
      float enter = 0, exit = length;
      bool missed = false;
      for (int axis = 0; axis < 2 && !missed; ++axis) {
        float o = axis ? origin.y : origin.x, d = axis ? unit.y : unit.x;
        float lo = axis ? b.min().y : b.min().x, hi = axis ? b.max().y : b.max().x;
        // A ray parallel to this axis's edges can't be divided by d; it misses if it starts
        // outside the span and otherwise leaves the stretch unchanged.
        if (d == 0) {
          missed = o < lo || o > hi;
          continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        // The smaller of t1 and t2 is the entry, whichever way the ray points. From -5 along +1 to
        // a box from -1 to 1, t1 = 4 and t2 = 6, so the ray enters at 4.
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        missed = enter > exit;
      }
      if (!missed) hits.push_back({enter, c});
    }
    // The stable sort leaves hits at equal distance in creation order, as RaycastAll is expected
    // to.
    std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
  }

  void CheckQueries(int step) {
    for (int q = 0; q < 4; ++q) {
      // Reaches 5 beyond the area where objects are placed, so some queries fall outside the town.
      Vector2 p{Uniform(-25, 25), Uniform(-25, 25)};
      float radius = Chance(0.2f) ? 0 : Uniform(0, 4);
      ASSERT_EQ(Physics2D::OverlapCircleAll(p, radius), ScanCircle(p, radius)) << "step " << step;
      std::vector<Collider2D*> atPoint = ScanCircle(p, 0);
      ASSERT_EQ(Physics2D::OverlapPointAll(p), atPoint) << "step " << step;
      ASSERT_EQ(Physics2D::OverlapPoint(p), atPoint.empty() ? nullptr : atPoint.front()) << "step " << step;

      float angle = Uniform(0, 6.2831853f);
      // One ray in five goes straight up, with x exactly 0, which a random angle would hardly ever
      // give. `unit` must have length 1, because ScanRay takes its parameter as the distance.
      Vector2 unit = Chance(0.2f) ? Vector2{0, 1} : Vector2{std::cos(angle), std::sin(angle)};
      float length = Chance(0.5f) ? std::numeric_limits<float>::infinity() : Uniform(0, 30);
      std::vector<Collider2D*> ours;
      for (auto& hit : Physics2D::RaycastAll(p, unit, length)) ours.push_back(hit.collider);
      ASSERT_EQ(ours, ScanRay(p, unit, length)) << "step " << step;
    }
  }
};

TEST_F(BroadPhase, QueriesAgreeWithAFullScanThroughRandomChanges) {
  for (int i = 0; i < 150; ++i) AddObject();  // built at the first query in one go
  for (int step = 0; step < 1000; ++step) {
    ChangeSomething();
    // True at steps 250 and 750.
    if (step % 500 == 250)
      for (int i = 0; i < 300; ++i) AddObject();  // more than the tree holds: built anew
    // Several changes gather between checks, so one query has to catch up with more than one of
    // them.
    if (step % 7 == 0) CheckQueries(step);
    // A failed ASSERT inside CheckQueries leaves that function but not this loop.
    if (HasFatalFailure()) return;
    if (step % 50 == 49) Step();  // frees what was destroyed
  }
}
}  // namespace

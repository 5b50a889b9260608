#include "platform/physics/Physics2D.h"

#include <string>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"

namespace {
class Physics2DTest : public EngineTest {
 protected:
  static BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size) {
    auto* box = GameObject::Create(name)->AddComponent<BoxCollider2D>();
    box->transform().localPosition = at;
    box->size = size;
    return box;
  }
  static CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius) {
    auto* circle = GameObject::Create(name)->AddComponent<CircleCollider2D>();
    circle->transform().localPosition = at;
    circle->radius = radius;
    return circle;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> names;
    for (auto* c : hits) names.push_back(c->name());
    return names;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->name());
    return names;
  }
  // Wide [-1, 1]², Small [-0.5, 0.5]² made after it, Round [2.5, 3.5] × [-0.5, 0.5].
  void MakeScene() {
    Box("Wide", {0, 0}, {2, 2});
    Circle("Round", {3, 0}, 0.5f);
    Box("Small", {0, 0}, {1, 1});
  }
};

using List = std::vector<std::string>;

struct CircleCase {
  const char* what;
  Vector2 center;
  float radius;
  List expected;
};

TEST_F(Physics2DTest, OverlapCircleMeetsBoundsInCreationOrder) {
  MakeScene();
  const CircleCase cases[] = {
      {"inside two boxes", {0, 0}, 0.1f, {"Wide", "Small"}},
      {"touching an edge counts", {1.5f, 0}, 0.5f, {"Wide"}},
      {"between the shapes", {1.7f, 0}, 0.1f, {}},
      {"reaching two shapes", {1.75f, 0}, 0.75f, {"Wide", "Round"}},
      {"near a corner, outside the circle", {1.3f, 1.3f}, 0.4f, {}},
      {"near a corner, inside the circle", {1.3f, 1.3f}, 0.45f, {"Wide"}},
      {"a circle's bounds are square", {3.45f, 0.45f}, 0.01f, {"Round"}},
  };
  for (auto& c : cases) EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.center, c.radius)), c.expected) << c.what;
}

struct RayCase {
  const char* what;
  Vector2 origin, direction;
  float distance;
  List expected;
  std::vector<float> distances;
};

TEST_F(Physics2DTest, RaycastFindsHitsNearestFirst) {
  MakeScene();
  const float kAll = std::numeric_limits<float>::infinity();
  const RayCase cases[] = {
      {"from the left through everything", {-5, 0}, {1, 0}, kAll, {"Wide", "Small", "Round"}, {4, 4.5f, 7.5f}},
      {"direction need not be a unit", {-5, 0}, {10, 0}, kAll, {"Wide", "Small", "Round"}, {4, 4.5f, 7.5f}},
      {"starting inside hits at distance 0, ties in creation order",
       {0, 0},
       {1, 0},
       kAll,
       {"Wide", "Small", "Round"},
       {0, 0, 2.5f}},
      {"length reaching an edge exactly", {-5, 0}, {1, 0}, 4, {"Wide"}, {4}},
      {"length falling short", {-5, 0}, {1, 0}, 3.9f, {}, {}},
      {"grazing the top edge", {-5, 1}, {1, 0}, kAll, {"Wide"}, {4}},
      {"pointing away", {-5, 0}, {-1, 0}, kAll, {}, {}},
      {"straight down onto the tops", {3, 10}, {0, -1}, kAll, {"Round"}, {9.5f}},
  };
  for (auto& c : cases) {
    auto hits = Physics2D::RaycastAll(c.origin, c.direction, c.distance);
    EXPECT_EQ(Names(hits), c.expected) << c.what;
    for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) {
      EXPECT_FLOAT_EQ(hits[i].distance, c.distances[i]) << c.what;
      Vector2 unit = c.direction * (1 / c.direction.magnitude());
      EXPECT_EQ(hits[i].point, c.origin + unit * c.distances[i]) << c.what;
    }
  }
}

TEST_F(Physics2DTest, OverlapPointTakesTheEarliestCollider) {
  MakeScene();
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->name(), "Wide");
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f})->name(), "Round");
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, -0.5f})), (List{"Wide", "Small"}));
}

struct FilterCase {
  const char* what;
  void (*change)(BoxCollider2D& target);
  LayerMask mask;
  bool found;
};

TEST_F(Physics2DTest, QueriesSkipWhatIsNotThere) {
  const FilterCase cases[] = {
      {"plain", [](BoxCollider2D&) {}, LayerMask::All(), true},
      {"trigger", [](BoxCollider2D& b) { b.isTrigger = true; }, LayerMask::All(), true},
      {"disabled", [](BoxCollider2D& b) { b.SetEnabled(false); }, LayerMask::All(), false},
      {"inactive", [](BoxCollider2D& b) { b.gameObject()->SetActive(false); }, LayerMask::All(), false},
      {"inactive parent",
       [](BoxCollider2D& b) {
         GameObject* parent = GameObject::Create("Parent");
         b.transform().SetParent(&parent->transform);
         parent->SetActive(false);
       },
       LayerMask::All(), false},
      {"object being destroyed", [](BoxCollider2D& b) { GameObject::Destroy(b.gameObject()); }, LayerMask::All(),
       false},
      {"collider being destroyed", [](BoxCollider2D& b) { GameObject::Destroy(&b); }, LayerMask::All(), false},
      {"layer in the mask", [](BoxCollider2D& b) { b.gameObject()->layer = 2; }, LayerMask{0b100}, true},
      {"layer outside the mask", [](BoxCollider2D& b) { b.gameObject()->layer = 2; }, LayerMask{0b011}, false},
      {"empty mask", [](BoxCollider2D&) {}, LayerMask{}, false},
  };
  for (auto& c : cases) {
    ProcessState::ResetAll();
    BoxCollider2D* target = Box("Target", {0, 0}, {1, 1});
    c.change(*target);
    bool circle = !Physics2D::OverlapCircleAll({0, 0}, 0.1f, c.mask).empty();
    bool ray = !Physics2D::RaycastAll({-3, 0}, {1, 0}, 10, c.mask).empty();
    bool point = Physics2D::OverlapPoint({0, 0}, c.mask) != nullptr;
    EXPECT_EQ(circle, c.found) << c.what;
    EXPECT_EQ(ray, c.found) << c.what;
    EXPECT_EQ(point, c.found) << c.what;
  }
}

TEST_F(Physics2DTest, DestroyedCollidersLeaveTheOrderIntact) {
  MakeScene();
  GameObject::Destroy(GameObject::Roots()[0]);  // Wide
  Step();
  Box("Late", {0, 0}, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (List{"Small", "Late"}));
}

TEST_F(Physics2DTest, QueriesSeeMovesMadeEarlierInTheSameFrame) {
  BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
  GameObject* parent = GameObject::Create("Parent");
  box->transform().SetParent(&parent->transform);
  ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);

  box->transform().localPosition = {5, 0, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);

  parent->transform.localPosition = {0, 5, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), box);

  parent->transform.localScale = {4, 1, 1};
  EXPECT_EQ(Physics2D::OverlapPoint({21.9f, 5}), box);

  box->size = {0.1f, 0.1f};
  EXPECT_EQ(Physics2D::OverlapPoint({21.9f, 5}), nullptr);

  box->transform().SetParent(nullptr, false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
}

struct BoundsCase {
  const char* what;
  Vector3 position, euler, scale;
  Vector3 center, extents;
};

TEST_F(Physics2DTest, BoundsFollowTheWorldTransform) {
  const BoundsCase boxCases[] = {
      {"plain", {1, 2, 0}, {0, 0, 0}, {1, 1, 1}, {1.5f, 2, 0}, {1, 0.5f, 0}},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 0, 0}, {2, 1.5f, 0}},
      {"quarter turn", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0.5f, 0}, {0.5f, 1, 0}},
      {"eighth turn", {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {0.3535534f, 0.3535534f, 0}, {1.0606602f, 1.0606602f, 0}},
      {"mirrored by a half turn about y", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {-0.5f, 0, 0}, {1, 0.5f, 0}},
      {"negative scale", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {-0.5f, 0, 0}, {1, 0.5f, 0}},
  };
  for (auto& c : boxCases) {
    ProcessState::ResetAll();
    auto* box = Box("Box", {0, 0}, {2, 1});
    box->offset = {0.5f, 0};
    box->transform().localPosition = c.position;
    box->transform().SetLocalEulerAngles(c.euler);
    box->transform().localScale = c.scale;
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5) << c.what;
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5) << c.what;
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5) << c.what;
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5) << c.what;
    // The queries see the same box.
    EXPECT_EQ(Physics2D::OverlapPoint(b.min()), box) << c.what;
    EXPECT_EQ(Physics2D::OverlapPoint(b.max()), box) << c.what;
    EXPECT_EQ(Physics2D::OverlapPoint(b.max() + Vector3(0.01f, 0, 0)), nullptr) << c.what;
  }
}

TEST_F(Physics2DTest, CircleAndPolygonBoundsUnderAParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localScale = {2, 3, 1};
  CircleCollider2D* circle = Circle("Circle", {1, 0}, 0.5f);
  circle->transform().SetParent(&parent->transform, false);
  Bounds c = circle->bounds();
  EXPECT_EQ(c.center, Vector3(12, 0, 0));
  EXPECT_EQ(c.extents, Vector3(1.5f, 1.5f, 0));  // the radius grows with the larger scale

  auto* polygon = GameObject::Create("Polygon", parent)->AddComponent<PolygonCollider2D>();
  polygon->points = {{0, 0}, {1, 0}, {0, 2}};
  polygon->transform().SetLocalEulerAngles({0, 0, 90});
  Bounds p = polygon->bounds();
  EXPECT_NEAR(p.min().x, 10 - 4, 1e-5);  // (0, 2) turns to (-2, 0), then x doubles
  EXPECT_NEAR(p.max().x, 10, 1e-5);
  EXPECT_NEAR(p.min().y, 0, 1e-5);
  EXPECT_NEAR(p.max().y, 3, 1e-5);
}
}  // namespace

/*
 * Tests the overlap and raycast queries of Physics2D on small scenes whose answers can be worked
 * out by hand. The first tests fix the geometry and the order of results, and the filter test
 * covers which colliders count at all. Later ones change, move, destroy or adopt objects after a
 * query has run, since a collider already placed in the broad phase must still be found where it
 * is now. Tables of cases reset the process state between cases where they build a new scene.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/FieldContext.h"

namespace {
class NoScene : public FieldContext {
 public:
  GameObject* FindObject(const std::string&) const override { return nullptr; }
  std::string PathOf(const GameObject*) const override { return ""; }
};

class Physics2DTest : public EngineTest {
 protected:
  static BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size) {
    auto* box = GameObject::Create(name)->AddComponent<BoxCollider2D>();
    // There is no picture on the object, so nothing is fitted and the size set next is the one in
    // force.
    box->transform().SetLocalPosition(at);
    box->SetSize(size);
    return box;
  }
  static CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius) {
    auto* circle = GameObject::Create(name)->AddComponent<CircleCollider2D>();
    circle->transform().SetLocalPosition(at);
    circle->SetRadius(radius);
    return circle;
  }
  // Turns hits into object names, so a failed comparison prints something readable and shows the
  // order too.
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
    // The order of these calls is part of the scene: overlapping results and ties come in creation
    // order, so Small follows Round wherever both are hit.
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
  // From (1.3, 1.3) the corner (1, 1) of Wide is 0.3 away on both axes, about 0.424 in all, so
  // radius 0.4 misses and 0.45 reaches it. At x 1.75 a radius of 0.75 just touches both 1 and 2.5.
  // The point (3.45, 0.45) is about 0.64 from Round's centre, outside the circle but inside its
  // bounds.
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
  // In world units, paired by index with `expected`.
  std::vector<float> distances;
};

TEST_F(Physics2DTest, RaycastFindsHitsNearestFirst) {
  MakeScene();
  const float kAll = std::numeric_limits<float>::infinity();
  // From x = -5 the left edges lie at -1, -0.5 and 2.5, which gives 4, 4.5 and 7.5. The ray down
  // from y = 10 meets Round's bounds at 0.5, after 9.5.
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
    // The name check above doesn't stop the test, so the lists may differ in length here and both
    // ends are guarded.
    for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) {
      EXPECT_FLOAT_EQ(hits[i].distance, c.distances[i]) << c.what;
      // The hit point is worked out from the unit direction: with (10, 0) the distance is still 4,
      // not 0.4.
      Vector2 unit = c.direction * (1 / c.direction.magnitude());
      EXPECT_EQ(hits[i].point, c.origin + unit * c.distances[i]) << c.what;
    }
  }
}

TEST_F(Physics2DTest, OverlapPointTakesTheEarliestCollider) {
  MakeScene();
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->name(), "Wide");
  // The corner of Round's bounds: outside the circle itself, yet the query finds it because it
  // goes by bounds, edges included.
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f})->name(), "Round");
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, -0.5f})), (List{"Wide", "Small"}));
}

struct FilterCase {
  const char* what;
  // Alters a target that a query would otherwise find, before the first query of the case.
  void (*change)(BoxCollider2D& target);
  // Bit n stands for layer n: an object on layer 2 passes 0b100, while 0b011 lets through layers 0
  // and 1.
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
         // The target stays active itself, so it can be skipped only by taking the parent's state
         // into account.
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
    // The three kinds of query are aimed at the same box and must agree. The ray starts at x = -3
    // and meets the box after 2.5, well within its length of 10.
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
  // Frees Wide before Late is made. Late must still come after Small, so the order can't depend on
  // a place that Wide left behind.
  Step();
  Box("Late", {0, 0}, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (List{"Small", "Late"}));
}

TEST_F(Physics2DTest, QueriesSeeMovesMadeEarlierInTheSameFrame) {
  BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
  GameObject* parent = GameObject::Create("Parent");
  box->transform().SetParent(&parent->transform);
  // The first query puts the box into the broad phase; the moves below must then reach it there.
  ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);

  box->transform().SetLocalPosition({5, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);

  // Moves the parent alone: the box's local position stays (5, 0), and its world position becomes
  // (5, 5).
  parent->transform.SetLocalPosition({0, 5, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), box);

  // Scaling the parent puts the centre at 5 * 4 = 20 and the half width at 0.5 * 4 = 2, so the box
  // reaches 22 and holds 21.9.
  parent->transform.SetLocalScale({4, 1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({21.9f, 5}), box);

  // The half width is now 0.05 * 4 = 0.2, so the box ends at 20.2.
  box->SetSize({0.1f, 0.1f});
  EXPECT_EQ(Physics2D::OverlapPoint({21.9f, 5}), nullptr);

  // With false the local position (5, 0) is kept and becomes the world position once there is no
  // parent.
  box->transform().SetParent(nullptr, false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
}

struct BoundsCase {
  const char* what;
  Vector3 position, euler, scale;
  // Expected world bounds, with extents as half sizes.
  Vector3 center, extents;
};

TEST_F(Physics2DTest, BoundsFollowTheWorldTransform) {
  // Before the transform the box spans x -0.5 to 1.5 and y -0.5 to 0.5. An eighth turn moves its
  // centre to 0.5 * 0.7071 = 0.3536 on both axes, and both half sizes become (1 + 0.5) * 0.7071 =
  // 1.0607, as the bounds enclose the turned box.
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
    box->SetOffset({0.5f, 0});
    box->transform().SetLocalPosition(c.position);
    box->transform().SetLocalEulerAngles(c.euler);
    box->transform().SetLocalScale(c.scale);
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5) << c.what;
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5) << c.what;
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5) << c.what;
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5) << c.what;
    // The queries see the same box.
    EXPECT_EQ(Physics2D::OverlapPoint(b.min()), box) << c.what;
    // Both corners belong to the box, while a point 0.01 further right does not.
    EXPECT_EQ(Physics2D::OverlapPoint(b.max()), box) << c.what;
    EXPECT_EQ(Physics2D::OverlapPoint(b.max() + Vector3(0.01f, 0, 0)), nullptr) << c.what;
  }
}

TEST_F(Physics2DTest, CircleAndPolygonBoundsUnderAParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform.SetLocalPosition({10, 0, 0});
  parent->transform.SetLocalScale({2, 3, 1});
  CircleCollider2D* circle = Circle("Circle", {1, 0}, 0.5f);
  // With false the circle keeps its local position (1, 0), so its centre lands at 10 + 1 * 2 = 12.
  circle->transform().SetParent(&parent->transform, false);
  Bounds c = circle->bounds();
  EXPECT_EQ(c.center, Vector3(12, 0, 0));
  EXPECT_EQ(c.extents, Vector3(1.5f, 1.5f, 0));  // the radius grows with the larger scale

  auto* polygon = GameObject::Create("Polygon", parent)->AddComponent<PolygonCollider2D>();
  polygon->SetPoints({{0, 0}, {1, 0}, {0, 2}});
  polygon->transform().SetLocalEulerAngles({0, 0, 90});
  Bounds p = polygon->bounds();
  EXPECT_NEAR(p.min().x, 10 - 4, 1e-5);  // (0, 2) turns to (-2, 0), then x doubles
  EXPECT_NEAR(p.max().x, 10, 1e-5);
  EXPECT_NEAR(p.min().y, 0, 1e-5);
  // The point (1, 0) turns to (0, 1), and the parent's y scale of 3 takes it to 3.
  EXPECT_NEAR(p.max().y, 3, 1e-5);
}
struct ChangeCase {
  const char* what;
  // Runs on a target that a query has already found. The target has a parent at the origin, which
  // a case may move, turn, deactivate or destroy.
  void (*change)(BoxCollider2D& target);
  Vector2 probe;  // where the target should be found after the change, if `found`
  bool found;
};

// The same changes as above and more, made after a query has already placed the target in the
// broad phase, so each must reach it.
TEST_F(Physics2DTest, QueriesSeeChangesMadeAfterThePreviousQuery) {
  // For the move by a hair, the right edge goes from 0.5 to 0.501, so the probe at 0.5009 lies
  // outside the old box and inside the new one. An answer taken from the old bounds would miss it.
  const ChangeCase cases[] = {
      {"nothing", [](BoxCollider2D&) {}, {0, 0}, true},
      {"disabled", [](BoxCollider2D& b) { b.SetEnabled(false); }, {0, 0}, false},
      {"disabled and enabled again",
       [](BoxCollider2D& b) {
         // The query between the two calls lets the broad phase see the collider as disabled, so
         // enabling it must bring it back and not merely cancel a pending change.
         b.SetEnabled(false);
         (void)Physics2D::OverlapPoint({0, 0});
         b.SetEnabled(true);
       },
       {0, 0},
       true},
      {"parent deactivated",
       [](BoxCollider2D& b) { b.transform().parent()->gameObject()->SetActive(false); },
       {0, 0},
       false},
      {"moved while inactive, then activated",
       [](BoxCollider2D& b) {
         b.gameObject()->SetActive(false);
         (void)Physics2D::OverlapPoint({0, 0});
         // The move is made while the collider can't be found, so activation must place it at its
         // new position and not where it was last seen.
         b.transform().SetLocalPosition({6, 0, 0});
         b.gameObject()->SetActive(true);
       },
       {6, 0},
       true},
      {"moved far by its parent's rotation",
       [](BoxCollider2D& b) {
         b.transform().SetLocalPosition({4, 0, 0});
         (void)Physics2D::OverlapPoint({0, 0});
         // A quarter turn of the parent about the origin carries the box from (4, 0) to (0, 4),
         // though its own transform isn't touched.
         b.transform().parent()->SetLocalEulerAngles({0, 0, 90});
       },
       {0, 4},
       true},
      {"moved a hair, within the broad phase's slack", [](BoxCollider2D& b) { b.transform().SetPosition({0.001f, 0, 0}); },
       {0.5009f, 0},
       true},
      {"world position set under a moved parent",
       [](BoxCollider2D& b) {
         b.transform().parent()->SetLocalPosition({3, 3, 0});
         // Sets the world position, so the parent's (3, 3) must not be added to it.
         b.transform().SetPosition({-7, 0, 0});
       },
       {-7, 0},
       true},
      {"offset changed", [](BoxCollider2D& b) { b.SetOffset({2, 0}); }, {2.4f, 0}, true},
      {"size shrunk below the probe", [](BoxCollider2D& b) { b.SetSize({0.5f, 0.5f}); }, {0.4f, 0.4f}, false},
      {"size grown to the probe", [](BoxCollider2D& b) { b.SetSize({3, 3}); }, {1.4f, 1.4f}, true},
      {"designer field written by a scene tool",
       [](BoxCollider2D& b) {
         std::string error;
         // Writes the size through the registry instead of calling SetSize, and the queries must
         // notice that too. A width of 8 reaches x = 4, which takes in the probe at 3.9.
         ComponentRegistry::Find("BoxCollider2D")->Field("size")->read(b, {8, 1}, NoScene(), error);
       },
       {3.9f, 0},
       true},
      {"taken out of its parent into an inactive one",
       [](BoxCollider2D& b) {
         GameObject* hidden = GameObject::Create("Hidden");
         hidden->SetActive(false);
         b.transform().SetParent(&hidden->transform);
       },
       {0, 0},
       false},
      {"object destroyed", [](BoxCollider2D& b) { GameObject::Destroy(b.gameObject()); }, {0, 0}, false},
      {"parent destroyed", [](BoxCollider2D& b) { GameObject::Destroy(b.transform().parent()->gameObject()); }, {0, 0},
       false},
      {"collider destroyed", [](BoxCollider2D& b) { GameObject::Destroy(&b); }, {0, 0}, false},
  };
  for (auto& c : cases) {
    ProcessState::ResetAll();
    GameObject* parent = GameObject::Create("Parent");
    BoxCollider2D* target = Box("Target", {0, 0}, {1, 1});
    target->transform().SetParent(&parent->transform);
    // Makes sure that the target is in the broad phase before the change; without this query the
    // case would test a first build.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), target) << c.what;
    c.change(*target);
    Vector2 probe = c.probe;
    EXPECT_EQ(Physics2D::OverlapPoint(probe) == target, c.found) << c.what;
    // The target is the only collider in the scene, so a single hit must be the target.
    EXPECT_EQ(Physics2D::OverlapCircleAll(probe, 0.01f).size() == 1, c.found) << c.what;
    // The ray starts 20 below the probe and goes straight up through it. In a case that expects
    // nothing, the target must therefore miss the probe's whole column above that start, not just
    // the probe.
    EXPECT_EQ(Physics2D::RaycastAll(probe + Vector2{0, -20}, {0, 1}).size() == 1, c.found) << c.what;
  }
}

TEST_F(Physics2DTest, ShapesChangedAfterAQueryAreSeen) {
  CircleCollider2D* circle = Circle("Circle", {0, 0}, 0.5f);
  auto* polygon = GameObject::Create("Polygon")->AddComponent<PolygonCollider2D>();
  polygon->SetPoints({{10, 0}, {11, 0}, {10, 1}});
  // The circle ends at x = 0.5 and the polygon starts at 10, so nothing covers 1.5 yet.
  ASSERT_EQ(Names(Physics2D::OverlapPointAll({1.5f, 0})), List{});
  circle->SetRadius(2);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1.5f, 0})), List{"Circle"});
  // The new points span x 0 to 3, which takes in 1.5, and leave the old place around x = 10 empty,
  // as the last check confirms.
  polygon->SetPoints({{0, -1}, {3, 0}, {0, 1}});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1.5f, 0})), (List{"Circle", "Polygon"}));
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), nullptr);
}

TEST_F(Physics2DTest, ObjectsOutsideTheWorldAreNotFoundUntilAdopted) {
  auto outside = GameObject::CreateDetached("Template");
  auto* box = outside->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2});
  // The detached box spans x 0 to 2 and so covers the probe at 0.2 from the start; what keeps it
  // out of the results is that it isn't in the world.
  outside->transform.SetLocalPosition({1, 0, 0});
  Box("Inside", {0, 0}, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0})), List{"Inside"});
  std::vector<std::unique_ptr<GameObject>> adopted;
  // The world takes over ownership through this vector, so `outside` is empty from here on.
  adopted.push_back(std::move(outside));
  World::AdoptDetached(std::move(adopted));
  // Made first, it comes first.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0})), (List{"Template", "Inside"}));
}

TEST_F(Physics2DTest, CollidersAddedBetweenQueriesKeepCreationOrder) {
  Box("First", {0, 0}, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), List{"First"});
  Box("Second", {0, 0}, {1, 1});
  GameObject* late = GameObject::Create("Third");
  // Deactivated before the collider is added, so the collider exists in third place but can't be
  // found yet.
  late->SetActive(false);
  late->AddComponent<BoxCollider2D>();
  Box("Fourth", {0, 0}, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (List{"First", "Second", "Fourth"}));
  // Activation must put Third back in its creation place, between Second and Fourth, and not at
  // the end.
  late->SetActive(true);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (List{"First", "Second", "Third", "Fourth"}));
  // The four boxes have the same bounds, so the ray meets them at the same distance of 4.5 and
  // creation order decides.
  EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0}, {1, 0})), (List{"First", "Second", "Third", "Fourth"}));
}
}  // namespace

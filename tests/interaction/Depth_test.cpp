/*
 * Checks the numbers behind an object's place in the picture: sorting orders, depth and scale
 * worked out from height, the choice of a free point, and the order an area hands out. Most are
 * tested alone on small scenes built with InteractionScene's helpers; the last test joins them in
 * a real drop. Orders given to AddObject become one renderer each, and Orders reads them back in
 * the same sequence. The hub's static maxHeightFromCenter is the height from which a drop's depth
 * is measured.
 */
#include <limits>

#include "InteractionScene.h"

class Depth : public InteractionScene {};

TEST_F(Depth, MovingAnObjectShiftsEveryRendererKeepingTheirDifferences) {
  // The lowest order lands on the requested one and the rest keep their distance: 5 becomes 40, a
  // shift of 35, so 7 becomes 42 and 6 becomes 41.
  Interactable* o = AddObject("Toy", {0, 0, 0}, {5, 7, 6});
  o->ChangeMySortingOrderAccordingToPlace(40, "PopUp_Layer");
  EXPECT_EQ(Orders(o), (std::vector<int>{40, 42, 41}));
  EXPECT_EQ(o->GetLowesetSortingOrder(), 40);
  EXPECT_EQ(o->GetHighestSortingOrder(), 42);
  for (auto* r : o->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(r->sortingLayerName, "PopUp_Layer");
}

TEST_F(Depth, WorldDepthFromHeight) {
  // Depth is a hundred times the distance between top and height, so 4.5 and -0.25 give 475.
  // Halves go to the even number: 462.5 becomes 462 and 437.5 becomes 438. A height above the top
  // counts by its distance too, so 6 gives 150, not -150.
  struct Case {
    float y;
    int depth;
  } cases[] = {{4.5f, 0}, {-0.25f, 475}, {-0.125f, 462}, {0.125f, 438}, {6.0f, 150}};
  for (auto c : cases) EXPECT_EQ(Interactable::WorldDepth(4.5f, c.y), c.depth) << c.y;
  Step();
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 4.5f) << "half the background's height";
}

TEST_F(Depth, ScaleByHeight) {
  GameObject* o = GameObject::Create("o");
  // The scale is 0.4 at height 0 and grows by 0.3 for each unit below it, held between 0.4 and 1:
  // -0.5 gives 0.55 and -5 stays at 1. TopYLimit has no say, so each of its values must give the
  // same results.
  struct Case {
    float y, scale;
  } cases[] = {{-1, 0.7f}, {0, 0.4f}, {3, 0.4f}, {-2, 1}, {-5, 1}, {-0.5f, 0.55f}};
  for (float top : {0.0f, 0.3f, -7.0f}) {
    mover->TopYLimit = top;
    for (auto c : cases) {
      o->transform.SetLocalPosition({0, c.y, 0});
      mover->ChangeMyScaleAccordingToWorld(o);
      Vector3 scale = o->transform.localScale();
      EXPECT_FLOAT_EQ(scale.x, c.scale) << c.y << " top " << top;
      EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z) << "uniform";
    }
  }
}

// A point is taken when it holds a child other than the object itself. In the first case the point
// at distance 0 is taken, so of the free ones at 2 and 1 the nearer wins, index 2. A tie goes to
// the lower index, and -1 means that no point is free.
TEST_F(Depth, NearestPointScores) {
  struct Case {
    const char* name;
    std::vector<int> takenBy;  // 0 empty, 1 another object, 2 the object itself
    std::vector<float> xs;
    int expected;
  } cases[] = {
      {"taken, far empty, near empty", {1, 0, 0}, {0, 2, 1}, 2},
      {"equal distances: first wins", {0, 0}, {1, -1}, 0},
      {"all taken", {1, 1}, {1, 2}, -1},
      {"its own point wins", {0, 2, 0}, {0.1f, 5, 0.2f}, 1},
  };
  for (auto& c : cases) {
    // Builds the scene anew, so that no area or object from the case before takes part.
    SetUp();
    PlacingObjectData* area = AddArea("Area", {0, 0, 0}, {1, 1}, static_cast<int>(c.xs.size()));
    Interactable* o = AddObject("Object", {0, 0, 0});
    o->arrayOfAreasToCollideWith.push_back(area->GetComponent<Collider2D>());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      GameObject* p = area->arrayOfPoints[i].get();
      p->transform.SetLocalPosition({c.xs[i], 0, 0});
      if (c.takenBy[i] == 1) GameObject::Create("Other", p);
      if (c.takenBy[i] == 2) o->transform().SetParent(&p->transform, false);
    }
    // A loose object goes back to the origin, which makes each x in the table its distance; one
    // sitting on its own point is left there.
    if (o->gameObject()->parent() == nullptr) o->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(o->FindNearestAvailableChildPointInArea(0), c.expected) << c.name;
  }
}

TEST_F(Depth, AreaOrderToPlaceFollowsItsReferences) {
  PlacingObjectData* hand = AddArea("Hand", {0, 0, 0}, {1, 1}, 1);
  auto* sprite = GameObject::Create("Arm")->AddComponent<SpriteRenderer>();
  sprite->sortingOrder = 10;
  auto* mesh = GameObject::Create("Palm")->AddComponent<SkinnedSpriteMesh>();
  mesh->sortingOrder = 20;
  hand->objectForReference_SP = sprite;
  // A reference gives its own order plus one, so that the object is drawn just in front of it: 10
  // gives 11, and the mesh's 20 gives 21. Manual mode hands out its number as it stands and
  // ignores the mesh even at 50.
  EXPECT_EQ(hand->getSortingOrderToPlace(), 11);
  hand->objectForReference_SMI = mesh;
  EXPECT_EQ(hand->getSortingOrderToPlace(), 21) << "the skinned mesh decides";
  hand->isManualMode = true;
  hand->sortingOrderOfPlacingObject = 3;
  mesh->sortingOrder = 50;
  EXPECT_EQ(hand->getSortingOrderToPlace(), 3);
}

TEST_F(Depth, AutoPointsAreTakenInChildOrderAtEachEnabling) {
  // Points are gathered when the area is enabled, so the children and isAutoGet must be in place
  // before the batch ends.
  World::BeginBatch();
  GameObject* a = GameObject::Create("Shelf");
  a->AddComponent<BoxCollider2D>();
  for (int i = 0; i < 3; ++i) GameObject::Create("P" + std::to_string(i), a);
  auto* area = a->AddComponent<PlacingObjectData>();
  area->isAutoGet = true;
  World::EndBatch();
  ASSERT_EQ(area->arrayOfPoints.size(), 3u);
  EXPECT_EQ(area->arrayOfPoints[2]->name, "P2");
  GameObject::Create("P3", a);
  EXPECT_EQ(area->arrayOfPoints.size(), 3u);
  // Switching off and on gathers the points again, and only then is P3 counted.
  area->SetEnabled(false);
  area->SetEnabled(true);
  EXPECT_EQ(area->arrayOfPoints.size(), 4u);
}

// The widest orders a scene file may hold, moved onto the highest order an area may give: every
// sum stays exact. Orders the game made larger at run time stop at the ends of int, never wrap.
TEST_F(Depth, ExtremeOrdersShiftExactlyOrStopAtTheEndsOfInt) {
  constexpr int kMax = Renderer::kMaxDesignerOrder;
  PlacingObjectData* shelf = AddArea("Shelf", {0, 0, 0}, {1, 1}, 1);
  shelf->isManualMode = true;
  shelf->sortingOrderOfPlacingObject = kMax;
  // The spread is 2 * kMax. With the lowest moved from -kMax to kMax, the highest lands on 3 *
  // kMax, which must still fit in an int.
  Interactable* wide = AddObject("Wide", {0, 0, 0}, {kMax, -kMax});
  wide->ChangeMySortingOrderAccordingToPlace(shelf->getSortingOrderToPlace(), "Default");
  EXPECT_EQ(Orders(wide), (std::vector<int>{3 * kMax, kMax}));
  wide->ChangeMySortingOrderAccordingToPlace(-kMax, "Default");
  EXPECT_EQ(Orders(wide), (std::vector<int>{kMax, -kMax}));

  constexpr int kTop = std::numeric_limits<int>::max(), kBottom = std::numeric_limits<int>::min();
  Interactable* tall = AddObject("Tall", {0, 0, 0}, {kBottom + 10, kTop - 10});
  tall->ChangeMySortingOrderAccordingToPlace(0, "Default");
  EXPECT_EQ(Orders(tall), (std::vector<int>{0, kTop}));
  // The first move cut the upper order off at kTop, and that loss stays: the second move starts
  // from 0 and kTop, and kTop + kBottom is -1.
  tall->ChangeMySortingOrderAccordingToPlace(kBottom, "Default");
  EXPECT_EQ(Orders(tall), (std::vector<int>{kBottom, -1}));
  auto* reference = GameObject::Create("Top")->AddComponent<SpriteRenderer>();
  reference->sortingOrder = kTop;
  shelf->isManualMode = false;
  shelf->objectForReference_SP = reference;
  // One above the reference would be past the largest int, so the area gives that largest value
  // itself.
  EXPECT_EQ(shelf->getSortingOrderToPlace(), kTop);
}

// Heights beyond the reach of depth count as that reach; a height that is not a number as 0.
TEST_F(Depth, WorldDepthOfAbsurdHeightsStaysInRange) {
  constexpr float kHuge = 1e30f, kNaN = std::numeric_limits<float>::quiet_NaN();
  // The reach is 10000 units to either side of 0, so a top of 1e30 over height 0 gives 10000 *
  // 100, and two opposite extremes give 20000 * 100.
  EXPECT_EQ(Interactable::WorldDepth(kHuge, 0), 1000000);
  EXPECT_EQ(Interactable::WorldDepth(kHuge, -kHuge), 2000000);
  EXPECT_EQ(Interactable::WorldDepth(-kHuge, std::numeric_limits<float>::infinity()), 2000000);
  EXPECT_EQ(Interactable::WorldDepth(kNaN, -1), 100);
  EXPECT_EQ(Interactable::WorldDepth(10000, -10000), 2000000);
}

// A background scaled far beyond the screen gives the hub a huge band; a drop on the ground
// still takes a depth within range.
TEST_F(Depth, ADropUnderAHugeBackgroundTakesTheDeepestDepth) {
  hub->bgTransform->transform.SetLocalScale({1e30f, 1e30f, 1});
  // The hub measures the background when it is enabled, so the new scale counts only after
  // switching it off and on.
  hub->SetEnabled(false);
  hub->SetEnabled(true);
  ASSERT_GT(MainScript::maxHeightFromCenter, 1e30f);
  AddGround("Pavement", {0, -1, 0}, {10, 1});
  Interactable* ball = AddObject("Ball", {0, -1, 0}, {0, 3});
  Step();
  ball->InteractedWith();
  // The top counts as 10000 and the ball lies at -1, so its depth is 10001 * 100; the second
  // renderer keeps its distance of 3.
  EXPECT_EQ(Orders(ball), (std::vector<int>{1000100, 1000103}));
}

/*
 * Checks where an object ends up when it is let go, by calling InteractedWith directly in place of
 * a finger's release. The outcomes run from a free point of a listed area, through the ground
 * under or below the object, to a return to where it began. A Step comes before each first drop,
 * because the object's starting place is recorded then. A new parent can be read straight after
 * the call, whereas slides, falls and shrinking need further frames.
 */
#include "InteractionScene.h"
#include "platform/core/Debug.h"

class DropResolution : public InteractionScene {};

TEST_F(DropResolution, RestsOnTheNearestFreePointOfAnAllowedArea) {
  PlacingObjectData* bench = AddArea("Bench", {0, -1, 0}, {3, 1}, 2);
  // With no reference renderer the area hands out its own number, 30, unchanged; the object's 5
  // and 7 then become 30 and 32.
  bench->objectForReference_SP = nullptr;
  bench->sortingOrderOfPlacingObject = 30;
  Interactable* ball = AddObject("Ball", {1.2f, -1, 0}, {5, 7});
  ball->arrayOfAreasToCollideWith.push_back(bench->GetComponent<Collider2D>());
  Step();
  ball->InteractedWith();
  EXPECT_EQ(ball->gameObject()->parent(), bench->arrayOfPoints[1].get());
  EXPECT_EQ(Orders(ball), (std::vector<int>{30, 32}));
  EXPECT_TRUE(Debug::Contains("Object is dragged inside an area"));
  // The ball already belongs to the point, at x 1, but still has to slide the last 0.2 units to
  // it.
  Step(15);
  EXPECT_EQ(ball->transform().position(), Vector3(1, -1, 0));
  EXPECT_EQ(ball->lastInteractedWithObject.get(), bench->gameObject());
}

TEST_F(DropResolution, FullAreaFallsThroughToGround) {
  PlacingObjectData* bench = AddArea("Bench", {0, -1, 0}, {3, 1}, 1);
  AddGround("Pavement", {0, -1, 0}, {10, 1});
  Interactable* taker = AddObject("Taker", {5, 5, 0});
  // Any child makes a point taken, and this is the bench's only one, so the listed area has
  // nothing to offer.
  taker->transform().SetParent(&bench->arrayOfPoints[0]->transform, false);
  Interactable* ball = AddObject("Ball", {0.2f, -1, 0});
  ball->arrayOfAreasToCollideWith.push_back(bench->GetComponent<Collider2D>());
  Step();
  ball->InteractedWith();
  EXPECT_EQ(ball->gameObject()->parent(), nullptr);
  EXPECT_EQ(ball->transform().position(), Vector3(0.2f, -1, 0)) << "stays where dropped on the ground";
  // Depth from height: 4.5 down to -1 is 5.5 units, hence 550. The scale follows the same height,
  // 0.4 + 0.3 * 1.
  EXPECT_EQ(Orders(ball), (std::vector<int>{550}));
  EXPECT_FLOAT_EQ(ball->transform().localScale.x, 0.7f);
}

TEST_F(DropResolution, OverEmptySpaceAboveGroundFallsStraightDown) {
  for (bool checkDownwards : {true, false}) {
    SetUp();
    GameObject* ground = AddGround("Pavement", {0, -3, 0}, {10, 1});
    Interactable* ball = AddObject("Ball", {2, 1, 0});
    ball->isCheckDownwards = checkDownwards;
    Step();
    ball->InteractedWith();
    Step(30);
    EXPECT_EQ(ball->transform().position(), Vector3(2, ground->transform.position().y, 0)) << checkDownwards;
    // Depth belongs to the landing height, 4.5 + 3 = 7.5 units, hence 750; the height of release,
    // 1, would have given 350.
    EXPECT_EQ(Orders(ball), (std::vector<int>{750})) << checkDownwards;
  }
}

TEST_F(DropResolution, NothingBelowSendsTheObjectBackToItsStart) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->transform.localPosition = {3, 3, 0};
  Interactable* ball = AddObject("Ball", {0, 0, 0}, {4, 9});
  ball->transform().SetParent(&shelf->transform, false);
  // The start is recorded here rather than at creation, otherwise the shelf would not be the
  // parent to return to. Everything altered after this line, from parent to sorting layer, must be
  // undone by the drop.
  Step();
  ball->transform().SetParent(nullptr);
  ball->transform().localPosition = {-6, 1, 0};
  ball->transform().localScale = {0.3f, 0.3f, 0.3f};
  ball->isAllowToDrag = false;
  ball->ChangeMySortingOrderAccordingToPlace(100, "Drag_Layer");
  // The scene has no ground and no area, so the return happens inside this call, with no frames in
  // between.
  ball->InteractedWith();
  EXPECT_EQ(ball->gameObject()->parent(), shelf);
  EXPECT_EQ(ball->transform().localPosition, Vector3(0, 0, 0));
  EXPECT_EQ(ball->transform().localScale, Vector3(1, 1, 1));
  EXPECT_TRUE(ball->isAllowToDrag);
  EXPECT_EQ(Orders(ball), (std::vector<int>{4, 9}));
  EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sortingLayerName, "Default");
}

TEST_F(DropResolution, ResetAreaShrinksTheObjectAwayThenRestoresIt) {
  PlacingObjectData* bin = AddArea("Bin", {0, -1, 0}, {2, 2}, 1);
  bin->isTouchedObjectReset = true;
  Interactable* teddy = AddObject("Teddy", {4, -2, 0});
  teddy->arrayOfAreasToCollideWith.push_back(bin->GetComponent<Collider2D>());
  Step();
  teddy->transform().SetPosition({0.1f, -1, 0});
  teddy->InteractedWith();
  EXPECT_EQ(teddy->gameObject()->parent(), bin->arrayOfPoints[0].get());
  // Eight frames in, the shrinking is under way; ten more and it is over, with parent, place and
  // scale restored.
  Step(8);
  EXPECT_LT(teddy->transform().localScale.x, 0.9f);
  Step(10);
  EXPECT_EQ(teddy->gameObject()->parent(), nullptr);
  EXPECT_EQ(teddy->transform().position(), Vector3(4, -2, 0));
  EXPECT_EQ(teddy->transform().localScale, Vector3(1, 1, 1));
  // A reset leaves no trace of the bin, unlike a drop on a point, after which the area is
  // remembered here.
  EXPECT_EQ(teddy->lastInteractedWithObject.get(), nullptr);
}

TEST_F(DropResolution, UnlistedEnabledAreaIsPassedOverButADisabledOneTaggedGroundCounts) {
  // The area is missing from the apple's list and has no points. Enabled, it is passed over
  // despite its tag; disabled, it counts as plain ground.
  for (bool areaEnabled : {true, false}) {
    SetUp();
    PlacingObjectData* area = AddArea("Flower bed", {0, -1, 0}, {4, 1}, 0);
    area->gameObject()->tag = "Ground";
    area->SetEnabled(areaEnabled);
    Interactable* apple = AddObject("Apple", {0.5f, -1, 0});
    Step();
    apple->InteractedWith();
    Step(40);
    if (areaEnabled) {
      EXPECT_EQ(apple->transform().position(), Vector3(0.5f, -1, 0)) << "reset to where it started";
      // The apple was dropped where it started, so its position cannot tell a return from a
      // landing. The scale can: 1 after a return, 0.7 after settling at height -1.
      EXPECT_EQ(apple->transform().localScale, Vector3(1, 1, 1));
    } else {
      EXPECT_FLOAT_EQ(apple->transform().localScale.x, 0.7f) << "settled on the ground with scale from height";
    }
  }
}

TEST_F(DropResolution, AreaBelowWithoutPointsTakesTheObjectDownOntoIt) {
  PlacingObjectData* bed = AddArea("Flower bed", {0, -3, 0}, {4, 1}, 0);
  Interactable* apple = AddObject("Apple", {0.5f, 2, 0});
  apple->arrayOfAreasToCollideWith.push_back(bed->GetComponent<Collider2D>());
  Step();
  apple->InteractedWith();
  // With no points to choose from, the area itself becomes the parent, and the apple keeps its x
  // while it comes down.
  EXPECT_EQ(apple->gameObject()->parent(), bed->gameObject());
  EXPECT_TRUE(Debug::Contains("We raycasted and get an area with points or nor.."));
  Step(31);
  EXPECT_EQ(apple->transform().position(), Vector3(0.5f, -3, 0));
  EXPECT_EQ(Orders(apple), (std::vector<int>{750}));
}

TEST_F(DropResolution, ReRunningOnAnOccupiedPointKeepsTheSamePoint) {
  PlacingObjectData* shelf = AddArea("Shelf", {0, 0, 0}, {6, 1}, 4);
  Interactable* pear = AddObject("Pear", {2.9f, 0, 0});
  pear->arrayOfAreasToCollideWith.push_back(shelf->GetComponent<Collider2D>());
  Step();
  pear->InteractedWith();
  // Index 3 is the last of the four points. The second drop proves something only if the pear sits
  // there first.
  ASSERT_EQ(pear->gameObject()->parent(), shelf->arrayOfPoints[3].get());
  Step(20);
  pear->transform().SetPosition({0.2f, 0, 0});  // nearer to point 1 now, but it already sits on point 4
  pear->InteractedWith();
  // The pear's own presence must not make its point count as taken, or the second drop would move
  // it to another.
  EXPECT_EQ(pear->gameObject()->parent(), shelf->arrayOfPoints[3].get());
}

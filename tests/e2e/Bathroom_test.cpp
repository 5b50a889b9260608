#include <gtest/gtest.h>

#include "interaction/ItemMover.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/EngineTest.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr int kDropFrames = 40;  // the drop 0.1 s after the release, and its settling tween

// The bathroom as it ships, played with the finger through the headless harness.
class BathroomScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(harness.Load("5. Bathroom Scene"));
    harness.Step(60);
  }
  GameObject* Find(const std::string& path) {
    GameObject* o = harness.Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  void Tap(Vector2 world) {
    ASSERT_TRUE(harness.PressWorld(world));
    harness.Release();
  }
  // Presses the middle of the object's collider and drags it until its pivot is at `to`; the
  // finger stays down.
  void Lift(GameObject* object, Vector3 to) {
    Vector3 grip = object->GetComponent<Collider2D>()->bounds().center;
    Vector3 end = to + (grip - object->transform.position());
    ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
    ASSERT_EQ(ItemMover::selectedItem.get(), object);
    for (int i = 1; i <= 8; ++i) {
      Vector3 at = Vector3::Lerp(grip, end, i / 8.0f);
      harness.MoveWorld({at.x, at.y});
    }
  }
  // The size a picture is drawn at, as a part of its picture's own size.
  float DrawnScale(const std::string& picture) { return Find(picture)->transform.lossyScale().x; }

  Harness harness;
};

// The bath toys were drawn for the room's own size; the people come in larger than in the street
// through the item mover's scale, so a toy's picture sits inside it at the inverse of that.
TEST_F(BathroomScene, ABathToyLooksItsDrawnSizeAtRestCarriedAndOnTheFloor) {
  GameObject* duck = Find("Bathroom/Tub/Rim/Spot 2/Duck");
  EXPECT_NEAR(DrawnScale("Bathroom/Tub/Rim/Spot 2/Duck/Picture"), 1, 0.01) << "at rest on the rim";
  Lift(duck, {2, -3, 0});
  EXPECT_NEAR(duck->transform.GetChild(0)->lossyScale().x, 1, 0.1) << "carried over the floor";
  harness.Release();
  harness.Step(kDropFrames);
  EXPECT_EQ(duck->parent(), nullptr) << "on the floor";
  EXPECT_NEAR(duck->transform.GetChild(0)->lossyScale().x, 1, 0.1);
}

TEST_F(BathroomScene, ABathToyInTheTubFloatsUpWithTheWaterAndSinksWithIt) {
  GameObject* duck = Find("Bathroom/Tub/Rim/Spot 2/Duck");
  GameObject* spot = Find("Bathroom/Tub/Water/Surface/Spot 1");
  Lift(duck, spot->transform.position());
  harness.Release();
  harness.Step(kDropFrames);
  ASSERT_EQ(duck->parent(), spot);
  const float bottom = duck->transform.position().y;

  Tap({-6, 1.6f});  // the shower on, and off once its lock is over
  harness.Step(175);
  Tap({-6, 1.6f});
  harness.Step(90);
  EXPECT_GT(duck->transform.position().y, bottom + 0.5f) << "afloat on the full tub";

  Tap({-6.1f, -0.75f});  // the plug out
  harness.Step(160);
  EXPECT_NEAR(duck->transform.position().y, bottom, 1e-4) << "down again with the water";
}
}  // namespace

/*
 * Drives the item mover with simulated pointer input and checks what is picked, where it is
 * carried and when it is let go. A gesture is a pointer event followed by one frame in which the
 * scene can react, with positions given in world units and converted through the camera. Results
 * are read from the static selectedItem, the camera stop flag, sorting layers and the audio log.
 */
#include "InteractionScene.h"
#include "interaction/InteractableEventHandler.h"
#include "platform/audio/AudioLog.h"
#include "platform/input/Input.h"
#include "statics/CameraControllerStatics.h"

class Dragging : public InteractionScene {
 protected:
  // Uses the camera where it stands now, so the same world point maps to another screen point once
  // a test has moved the camera.
  Vector2 Screen(Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void PressAt(Vector3 world) {
    Input::PointerDown(Screen(world));
    Step();
  }
  void MoveTo(Vector3 world) {
    Input::PointerMove(Screen(world));
    Step();
  }
  void Release() {
    Input::PointerUp(Input::mousePosition());
    Step();
  }
};

TEST_F(Dragging, PressPicksTheTopmostDraggableObjectAndTiesGoToTheFirstFound) {
  Interactable* low = AddObject("Low", {0, -1, 0}, {3});
  Interactable* high = AddObject("High", {0, -1, 0}, {1, 8});
  // Order 50 would win if locked objects counted. Of the rest, High wins with its child's 8
  // against Low's 3, although its own renderer has only 1.
  Interactable* locked = AddObject("Locked", {0, -1, 0}, {50});
  locked->isAllowToDrag = false;
  Step();
  PressAt({0, -1, 0});
  EXPECT_EQ(ItemMover::selectedItem.get(), high->gameObject());
  EXPECT_TRUE(CameraControllerStatics::stop);
  for (auto* r : high->gameObject()->GetComponentsInChildren<SpriteRenderer>()) EXPECT_EQ(r->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(low->GetComponent<SpriteRenderer>()->sortingLayerName, "Default");

  // The tie case needs a world without the objects above: High's order 8 at the same spot would
  // beat both 4s.
  SetUp();
  Interactable* first = AddObject("First", {0, -1, 0}, {4});
  AddObject("Second", {0, -1, 0}, {4});
  Step();
  PressAt({0, -1, 0});
  EXPECT_EQ(ItemMover::selectedItem.get(), first->gameObject());
}

TEST_F(Dragging, CarriedObjectFollowsTheFingerClampedToTheBackgroundBandAndScalesByHeight) {
  Interactable* ball = AddObject("Ball", {0, -3, 0});
  Step();
  // The press lands 0.2 right of the ball's centre and that offset is kept: a finger at x 3.2 puts
  // the ball at 3, and one at 8 puts it at 7.8.
  PressAt({0.2f, -3, 0});
  MoveTo({3.2f, -1, 0});
  EXPECT_NEAR(ball->transform().position().x, 3, 1e-3);
  EXPECT_NEAR(ball->transform().position().y, -1, 1e-3);
  EXPECT_NEAR(ball->transform().localScale().x, 0.7f, 1e-3);
  camera->transform().SetLocalPosition({0, 2, -10});
  MoveTo({8, 9, 0});
  EXPECT_NEAR(ball->transform().position().y, 2 + 4.5f, 1e-3) << "camera y + maxHeightFromCenter";
  EXPECT_NEAR(ball->transform().position().x, 7.8f, 1e-3) << "x is free";
  EXPECT_NEAR(ball->transform().localScale().x, 0.4f, 1e-3);
}

TEST_F(Dragging, ATapLiftsTheObjectAndDropsItATenthOfASecondLater) {
  AddGround("Pavement", {0, -3, 0}, {20, 1});
  Interactable* ball = AddObject("Ball", {0, -3, 0});
  ball->tappingSound = std::make_shared<AudioClip>();
  ball->tappingSound->name = "tap";
  ball->tappingSound->length = 0.2f;
  Step();
  AudioLog::Clear();
  PressAt({0, -3, 0});
  EXPECT_EQ(AudioLog::Entries().size(), 1u);
  EXPECT_EQ(AudioLog::Entries()[0].clip, "tap");
  Release();  // the drop routine starts here
  // The release already ran one frame, so this makes five, still short of the drop.
  Step(4);
  EXPECT_TRUE(ItemMover::selectedItem) << "still waiting";
  Interactable* other = AddObject("Other", {2, -3, 0});
  Step();
  PressAt({2, -3, 0});  // within 0.1 s of the release: ignored
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr) << "the drop ran";
  EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sortingLayerName, "Default");
  EXPECT_FALSE(CameraControllerStatics::stop);
  EXPECT_NE(ItemMover::selectedItem.get(), other->gameObject());
}

TEST_F(Dragging, HeldObjectTiltsAndPlaysItsLoopUntilLetGo) {
  AddGround("Pavement", {0, -3, 0}, {20, 1});
  Interactable* can = AddObject("Watering can", {0, -3, 0});
  auto* effect = can->gameObject()->AddComponent<InteractableEventHandler>();
  effect->rotationAngle = 45;
  effect->soundToPlay = std::make_shared<AudioClip>();
  effect->soundToPlay->name = "sprinkle_loop";
  effect->soundToPlay->length = 1;
  Step();
  PressAt({0, -3, 0});
  Step(30);
  EXPECT_NEAR(can->transform().eulerAngles().z, 45, 0.05);
  EXPECT_TRUE(sound->loopSource->isPlaying());
  EXPECT_EQ(sound->loopSource->clip, effect->soundToPlay);
  Release();
  // Eighteen frames leave room for the delayed drop and the turn back to zero; nothing is checked
  // in between.
  Step(6 + 12);
  EXPECT_NEAR(can->transform().eulerAngles().z, 0, 0.05);
  EXPECT_FALSE(sound->loopSource->isPlaying());
}

/*
 * Builds two kinds of locker in code and checks when their contents are locked, hidden or free to
 * drag. An angle locker turns its door for a second and frees its contents only at the end, while
 * an image locker swaps two pictures at once. The contents are children of an area or of its
 * points, and Thing finds them by name. Tests build first and then step, which leaves each locker
 * closed with its closing sound already logged, so tests that count sounds clear the log after
 * that step.
 */
#include "props/LockerObject.h"

#include "PropScene.h"

namespace {
constexpr int kSwing = 62;  // a door's 1 s turn, and a frame to spare

class Lockers : public PropScene {
 protected:
  // An area at `at` with `points` points 0.6 apart, a child of `parent`.
  PlacingObjectData* Area(GameObject* parent, Vector3 at, int points) {
    GameObject* a = GameObject::Create("Area", parent);
    a->transform.SetLocalPosition(at);
    a->AddComponent<BoxCollider2D>()->SetSize({2, 0.8f});
    auto* area = a->AddComponent<PlacingObjectData>();
    for (int i = 0; i < points; ++i) {
      GameObject* p = GameObject::Create("Point " + std::to_string(i + 1), a);
      // Three points come out at x -0.6, 0 and 0.6, centred on the area. With no points the list
      // stays empty and a thing hangs on the area itself, as the mug does.
      p->transform.SetLocalPosition({0.6f * static_cast<float>(i) - 0.6f, 0, 0});
      area->arrayOfPoints.push_back(p);
    }
    return area;
  }
  Interactable* Put(const std::string& name, GameObject* holder) {
    Interactable* item = AddObject(name, {});
    item->transform().SetParent(&holder->transform, false);
    return item;
  }
  // A box at `at` whose door (the locker, 1 x 2 units right of its hinge) turns about the
  // vertical axis, with one area holding a thing on its second point.
  LockerObject* AngleLocker(Vector3 at) {
    World::BeginBatch();
    GameObject* box = GameObject::Create("Box");
    box->transform.SetLocalPosition(at);
    // A child of the box and not of the door, so the contents stay put while the door turns.
    PlacingObjectData* area = Area(box, {0.5f, 0, 0}, 3);
    GameObject* door = GameObject::Create("Door", box);
    door->transform.SetLocalPosition({0, 0, 0});
    door->AddComponent<SpriteRenderer>()->sprite = MakeSprite("door", 100, 200, {0, 0.5f});
    door->AddComponent<BoxCollider2D>()->SetSize({1, 2});
    // Covers x 0 to 1 from the hinge, so the door turns about its edge and not about its middle.
    door->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
    auto* locker = door->AddComponent<LockerObject>();
    locker->arrayOfAreaUnderConsidration = {area->GetComponent<Collider2D>()};
    locker->rotationAngleY = 110;
    locker->openingSound = Clip("open");
    locker->closingSound = Clip("close");
    World::EndBatch();
    // The first and third points stay empty, so that locking has gaps to pass over.
    Put("Letter", area->arrayOfPoints[1].get());
    return locker;
  }
  // A cabinet at `at` swapping an open and a closed picture, their regions from their colliders:
  // the closed one 2 x 2 units, the open one only its top strip.
  LockerObject* ImageLocker(Vector3 at, bool hide) {
    World::BeginBatch();
    GameObject* cabinet = GameObject::Create("Cabinet");
    cabinet->transform.SetLocalPosition(at);
    GameObject* closed = GameObject::Create("Closed", cabinet);
    closed->AddComponent<SpriteRenderer>()->sprite = MakeSprite("closed", 200, 200);
    closed->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    GameObject* open = GameObject::Create("Open", cabinet);
    open->AddComponent<SpriteRenderer>()->sprite = MakeSprite("open", 200, 200);
    auto* strip = open->AddComponent<BoxCollider2D>();
    strip->SetSize({2, 0.5f});
    // The strip covers y 0.5 to 1, while the closed region covers -1 to 1. A press at y 0.8
    // therefore hits the locker in either state, and one at y -0.9 only while it is closed.
    strip->SetOffset({0, 0.75f});
    PlacingObjectData* area = Area(cabinet, {0, -0.3f, 0}, 0);
    auto* locker = cabinet->AddComponent<LockerObject>();
    locker->isAngleBased = false;
    locker->isColliderBased = true;
    // Decides whether the closed cabinet hides its contents as well as locking them.
    locker->isToHideAlsoWhenClosed = hide;
    locker->OpenStateImage = open;
    locker->CloseStateImage = closed;
    locker->arrayOfAreaUnderConsidration = {area->GetComponent<Collider2D>()};
    locker->openingSound = Clip("open");
    locker->closingSound = Clip("close");
    World::EndBatch();
    Put("Mug", area->gameObject());
    return locker;
  }
  static Interactable* Thing(LockerObject* locker, const std::string& name) {
    // Searches from the root because an angle locker's contents lie beside the door, not under it.
    // Passing true takes in inactive objects, without which a hidden mug would not be found. The
    // result is null when no name matches, and callers use it unchecked.
    for (auto* item : locker->gameObject()->transform.root()->gameObject()->GetComponentsInChildren<Interactable>(true))
      if (item->gameObject()->name == name) return item;
    return nullptr;
  }
  static float DoorAngle(LockerObject* locker) { return locker->transform().eulerAngles().y; }
};

TEST_F(Lockers, EveryLockerStartsClosedWithItsContentsLocked) {
  LockerObject* box = AngleLocker({-4, 0, 0});
  LockerObject* cabinet = ImageLocker({4, 0, 0}, true);
  Step();
  EXPECT_EQ(box->CurrentState(), lockerState::close);
  EXPECT_EQ(cabinet->CurrentState(), lockerState::close);
  EXPECT_FALSE(Thing(box, "Letter")->isAllowToDrag);
  EXPECT_FALSE(box->arrayOfAreaUnderConsidration[0]->enabled()) << "the area takes no drops";
  EXPECT_TRUE(Thing(box, "Letter")->gameObject()->activeInHierarchy()) << "not hidden, only locked";
  EXPECT_FALSE(Thing(cabinet, "Mug")->gameObject()->activeInHierarchy()) << "hidden behind the closed doors";
  EXPECT_FALSE(cabinet->OpenStateImage->activeSelf());
  EXPECT_TRUE(cabinet->CloseStateImage->activeSelf());
  EXPECT_EQ(AudioLog::Of("close").size(), 2u) << "each closes with its sound at the start";
}

TEST_F(Lockers, TwoQuickPressesOnADoorOpenItOnce) {
  LockerObject* box = AngleLocker({0, 0, 0});
  Step();
  AudioLog::Clear();
  // The middle of the closed door, which covers x 0 to 1.
  Press({0.5f, 0, 0});
  EXPECT_TRUE(CameraPaused());
  Release();
  EXPECT_FALSE(CameraPaused());
  // Only a third of the 60-frame turn, so the next press comes while the door is moving.
  Step(20);
  EXPECT_FALSE(Thing(box, "Letter")->isAllowToDrag) << "locked while the door turns";
  Press({0.2f, 0, 0});
  EXPECT_TRUE(CameraPaused()) << "a press while busy still pauses the camera";
  Release();
  Step(kSwing);
  EXPECT_EQ(box->CurrentState(), lockerState::open);
  EXPECT_NEAR(DoorAngle(box), 110, 0.01);
  EXPECT_TRUE(Thing(box, "Letter")->isAllowToDrag);
  EXPECT_TRUE(box->arrayOfAreaUnderConsidration[0]->enabled());
  // One sound for two presses, and no closing sound: the second press neither restarted the turn
  // nor queued a closing.
  EXPECT_EQ(AudioLog::Of("open").size(), 1u);
  EXPECT_TRUE(AudioLog::Of("close").empty());

  // At 110 degrees the door reaches back past its hinge, its middle at about x -0.17 (0.5 x cos
  // 110), so the point is read from the collider and not written down.
  Press(box->GetComponent<Collider2D>()->bounds().center);  // on the swung-open door
  Release();
  EXPECT_FALSE(Thing(box, "Letter")->isAllowToDrag) << "closing locks at once";
  Step(kSwing);
  EXPECT_EQ(box->CurrentState(), lockerState::close);
  EXPECT_NEAR(DoorAngle(box), 0, 0.01);
}

TEST_F(Lockers, ADoorTakesOnlyPressesOnItself) {
  LockerObject* left = AngleLocker({-4, 0, 0});
  LockerObject* right = AngleLocker({4, 0, 0});
  Step();
  Press({-2, 3, 0});  // empty space
  EXPECT_FALSE(CameraPaused());
  Release();
  // The right door covers x 4 to 5, so this is its middle.
  Tap({4.5f, 0, 0});
  Step(kSwing);
  EXPECT_EQ(left->CurrentState(), lockerState::close);
  EXPECT_EQ(right->CurrentState(), lockerState::open);
  EXPECT_FALSE(Thing(left, "Letter")->isAllowToDrag);
}

TEST_F(Lockers, APictureLockerTappedThreeTimesEndsOpen) {
  LockerObject* cabinet = ImageLocker({0, 0, 0}, false);
  Step();
  Press({0, 0.8f, 0});
  EXPECT_TRUE(CameraPaused());
  Release();
  // No wait is needed between taps, since the pictures swap at once: open, closed, open. At this
  // height each tap lies in the region of whichever picture is showing.
  Tap({0, 0.8f, 0});
  Tap({0, 0.8f, 0});
  EXPECT_EQ(cabinet->CurrentState(), lockerState::open);
  EXPECT_TRUE(cabinet->OpenStateImage->activeSelf());
  EXPECT_FALSE(cabinet->CloseStateImage->activeSelf());
  EXPECT_TRUE(Thing(cabinet, "Mug")->isAllowToDrag);

  Press({0.9f, -0.9f, 0});  // inside the closed picture's region, below the open one's strip
  EXPECT_FALSE(CameraPaused()) << "outside the open region: ignored";
  Release();
  EXPECT_EQ(cabinet->CurrentState(), lockerState::open);
}

TEST_F(Lockers, ALockerThatDoesNotListenOpensWhenItsStateIsSet) {
  LockerObject* cabinet = ImageLocker({0, 0, 0}, true);
  cabinet->SetEnabled(false);  // re-enabled below, so the subscription follows the flag
  cabinet->isWorkingIndependently = false;
  cabinet->SetEnabled(true);
  Step();
  Tap({0, 0, 0});
  EXPECT_EQ(cabinet->CurrentState(), lockerState::close);
  // Setting the state does the whole work of opening, with no press and no step: the mug is shown
  // and freed within the call.
  cabinet->SetCurrentState(lockerState::open);
  EXPECT_TRUE(Thing(cabinet, "Mug")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Thing(cabinet, "Mug")->isAllowToDrag);
}

TEST_F(Lockers, LockingSkipsEmptyPointsAndTheSaverCanLockAnOpenOne) {
  LockerObject* box = AngleLocker({0, 0, 0});
  Step();
  box->SetCurrentState(lockerState::open);
  // Setting the state starts the same one-second turn as a press, and the letter is free only
  // after it.
  Step(kSwing);
  Interactable* letter = Thing(box, "Letter");
  ASSERT_TRUE(letter->isAllowToDrag);
  // Locks the letter without touching the state or the door, so the locker stays open at 110
  // degrees with nothing to take out.
  box->LockObjects();
  EXPECT_FALSE(letter->isAllowToDrag);
  EXPECT_EQ(box->CurrentState(), lockerState::open) << "it still looks open";
  EXPECT_NEAR(DoorAngle(box), 110, 0.01);
}
}  // namespace

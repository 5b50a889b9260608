/*
 * Takes one office through a full save and reload and checks that it comes back the same. The
 * fixture loads the scene, the test changes people, props and camera by touch, and SeenNow takes a
 * snapshot after the save. EnterAgain then loads the same scene name, and ExpectSame compares a
 * second snapshot with the first. Pictures, animation and sound are outside the snapshot, so they
 * are checked one by one at the end.
 */
#include <gmock/gmock.h>

#include "e2e/SceneSave.h"
#include "games/ShowPopUp.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "statics/CameraControllerStatics.h"

namespace {
// The office as it ships, saved and entered again.
class OfficeSave : public SceneSave {
 protected:
  OfficeSave() : SceneSave("4. Office Scene") {}
};

TEST_F(OfficeSave, PlayedSavedAndEnteredAgainTheOfficeIsAsItWasLeft) {
  // A person on a chair with a cup from the cooler in her hand, another standing by the board.
  PressTheBarsButton();
  GameObject* priya = Person("Priya");
  GameObject* seat = Find("Office/Chair 1/Seat");
  Carry(priya, {seat->transform.position().x, seat->transform.position().y + 0.2f});
  harness.Step(kSettleFrames);
  ASSERT_EQ(priya->parent(), seat);
  Carry(Person("Kofi"), {1.2f, -3.2f});
  harness.Step(kSettleFrames);
  PressTheBarsButton();
  Camera::main()->transform().SetPosition({7, 0, -10});
  harness.Step();
  Tap(Find("Props/Water cooler"));  // the cup comes out in the finger
  harness.Step(kDropFrames + kSettleFrames);
  GameObject* cup = nullptr;
  for (auto& item : Saver().arrayOfObjectStateToSave)
    if (item->gameObject()->name == "Cup 1") cup = item->gameObject();
  ASSERT_TRUE(cup->activeSelf()) << "handed out, wherever it was let go";
  Camera::main()->transform().SetPosition({0, 0, -10});
  harness.Step();
  GameObject* left = priya->GetComponent<CharacterManager>()->arrayOfHands[0].get();
  Carry(cup, {left->transform.position().x, left->transform.position().y});
  harness.Step(kSettleFrames);
  ASSERT_EQ(cup->parent(), CharacterManager::HoldingPoint(left));
  // The lamp on, the computer on its second picture, the circuit board switched on.
  Tap(Find("Props/Desk lamp"));
  Tap(Find("Props/Computer/Screen"));
  Tap(Find("Props/Computer/Screen"));
  Tap(Find("Office/Fuse box"));
  Tap(Find("Pop-ups/CircuitBoardPopUp/Power switch"));
  Tap(Find("Pop-ups/CircuitBoardPopUp/Close"));
  harness.Step(kSettleFrames);
  // The snapshot has a "camera" entry, so this position must come back after the reload too.
  Camera::main()->transform().SetPosition({-2.5f, 0, -10});

  Saver().SaveTheState();
  harness.Step(kSlideFrames);
  auto before = SeenNow();
  // The state is part of the key: two taps on the screen give touchCount 2 and so "step 2".
  // Looking up a key that is missing inserts an inactive entry, which fails the check.
  EXPECT_TRUE(before["Props/Desk lamp on"].active);
  EXPECT_TRUE(before["Props/Computer/Screen step 2"].active);
  EXPECT_TRUE(before["Pop-ups/CircuitBoardPopUp/Power switch step 1"].active);
  EXPECT_TRUE(before["Props/Water cooler next 1"].active);

  EnterAgain();
  // A prop that came back as "step 1" instead of "step 2" would show up here as a missing path.
  ExpectSame(SeenNow(), before);
  GameObject* back = Find("Office/Chair 1/Seat/Priya");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetComponent<Animator>()->IsInState("Sit")) << "seated again";
  EXPECT_TRUE(Find("Props/Desk lamp/Light")->activeSelf());
  EXPECT_EQ(Find("Props/Computer/Screen")->GetComponent<SpriteRenderer>()->sprite->name, "office/computer_screen_2");
  EXPECT_EQ(Find("Pop-ups/CircuitBoardPopUp/Power switch")->GetComponent<SpriteRenderer>()->sprite->name,
            "office/power_switch/Green");
  Camera::main()->transform().SetPosition({0, 0, -10});
  // The hum is silent while the board is closed, so the board has to be opened before the sound
  // can show the switch's state.
  Tap(Find("Office/Fuse box"));
  harness.Step();
  ASSERT_TRUE(harness.Find<ShowPopUp>("Pop-ups")->popupOn);
  EXPECT_TRUE(harness.Find<AudioSource>("Pop-ups/CircuitBoardPopUp/Hum")->isPlaying()) << "still switched on";
  EXPECT_FALSE(CameraControllerStatics::stop) << "the replayed presses leave the camera free";
}
}  // namespace

#include <gmock/gmock.h>

#include "e2e/PopUpScene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "props/LockerObject.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "statics/CameraControllerStatics.h"

namespace {
constexpr const char* kBoard = "Pop-ups/CircuitBoardPopUp";
constexpr float kMinX = -5.5f, kMaxX = -0.5f;

// The office as it ships, its circuit board played with the finger.
class Office : public PopUpScene {
 protected:
  void SetUp() override {
    PopUpScene::SetUp();
    Enter("4. Office Scene");
  }
  static std::string Part(const std::string& name) { return std::string(kBoard) + "/" + name; }
  void OpenTheBoard() {
    TapOn("Office/Fuse box");
    ASSERT_TRUE(PopUp().popupOn);
  }
  void FlipTheSwitch() {
    TapOn(Part("Power switch"));
    harness.Step();
  }
  std::string Picture(const std::string& path) { return harness.Find<SpriteRenderer>(path)->sprite->name; }
  bool SliderSounding() { return harness.Find<AudioSource>("Systems/Loop")->isPlaying(); }
  bool Humming() { return harness.Find<AudioSource>(Part("Hum"))->isPlaying(); }
  bool PartsOn() {
    bool all = true, none = true;
    for (const char* part : {"Fan", "Needle", "Bulb 1", "Bulb 2", "Bulb 3"}) {
      bool on = harness.Find<Collider2D>(Part(part))->enabled();
      all = all && on;
      none = none && !on;
    }
    EXPECT_TRUE(all || none) << "the board's parts go on and off together";
    return all;
  }
};

// A knob follows the finger along its track only, whatever way the finger goes, with the
// sliding sound while it moves and silence while it is held still or let go.
TEST_F(Office, AKnobSlidesAlongItsTrackWithinItsRangeSoundingOnlyWhileItMoves) {
  OpenTheBoard();
  Vector2 start = At(Part("Yellow knob"));
  ASSERT_TRUE(harness.PressWorld(start));
  EXPECT_TRUE(CameraControllerStatics::stop);
  EXPECT_EQ(harness.Find<SpriteRenderer>(Part("Yellow knob"))->sortingLayerName, "Drag_Layer");
  EXPECT_FALSE(SliderSounding()) << "a press alone slides nothing";

  // Far past both ends and up and down as it goes.
  std::vector<Vector2> path;
  for (int i = 1; i <= 20; ++i) path.push_back({start.x - 0.5f * i, start.y + 0.3f * (i % 3)});
  for (int i = 1; i <= 40; ++i) path.push_back({path.back().x + 0.5f, start.y - 2.0f + 0.1f * i});
  float highest = -100, lowest = 100;
  int silentWhileMoving = 0;
  for (Vector2 finger : path) {
    float before = At(Part("Yellow knob")).x;
    harness.MoveWorld(finger);
    Vector2 knob = At(Part("Yellow knob"));
    EXPECT_GE(knob.x, kMinX);
    EXPECT_LE(knob.x, kMaxX);
    EXPECT_EQ(knob.y, start.y) << "on its own track";
    highest = std::max(highest, knob.x);
    lowest = std::min(lowest, knob.x);
    if (std::abs(knob.x - before) > 0.01f && !SliderSounding()) ++silentWhileMoving;
  }
  EXPECT_EQ(lowest, kMinX);
  EXPECT_EQ(highest, kMaxX);
  EXPECT_EQ(silentWhileMoving, 0);
  EXPECT_EQ(AudioLog::Of("slider_loop").size(), 2u) << "silent against the left end, sounding again on the way right";

  harness.MoveWorld({kMaxX + 3, start.y});  // held against the end: still
  EXPECT_FALSE(SliderSounding());
  harness.MoveWorld({-3, start.y});
  EXPECT_TRUE(SliderSounding()) << "moving again";
  harness.Step(3);
  EXPECT_FALSE(SliderSounding()) << "held still";
  harness.MoveWorld({-2, start.y});
  ASSERT_TRUE(SliderSounding());
  harness.Release();
  EXPECT_FALSE(SliderSounding()) << "let go";
  EXPECT_FALSE(CameraControllerStatics::stop);
  EXPECT_FALSE(PopUp().stop);
  EXPECT_EQ(At(Part("Yellow knob")).x, -2);
  EXPECT_EQ(At(Part("Red knob")), Vector2(-4.9f, 2.25f)) << "the other knobs stay";
}

// The switch flips between "Red" and "Green" under the finger; the hum and the board's parts
// follow it from the next frame, and with the board closed the hum is gone with it.
TEST_F(Office, TheHumAndTheBoardsPartsFollowThePowerSwitch) {
  OpenTheBoard();
  harness.Step(5);
  EXPECT_EQ(Picture(Part("Power switch")), "office/power_switch/Red");
  EXPECT_FALSE(Humming());
  EXPECT_FALSE(PartsOn());
  EXPECT_EQ(Picture(Part("Bulb 1")), "office/bulb");
  EXPECT_FALSE(harness.Find<Animator>(Part("Fan"))->enabled()) << "the fan stands still";

  FlipTheSwitch();
  EXPECT_EQ(Picture(Part("Power switch")), "office/power_switch/Green");
  EXPECT_EQ(AudioLog::Of("lever_pull").size(), 1u);
  EXPECT_TRUE(Humming());
  EXPECT_TRUE(PartsOn());
  harness.Step(30);
  for (const char* bulb : {"Bulb 1", "Bulb 2", "Bulb 3"}) EXPECT_EQ(Picture(Part(bulb)), "office/bulb_lit") << bulb;
  float fan = Find(Part("Fan"))->transform.localEulerAngles().z;
  harness.Step(7);
  EXPECT_NE(Find(Part("Fan"))->transform.localEulerAngles().z, fan) << "the fan turns";
  EXPECT_LT(std::abs(Find(Part("Needle"))->transform.localEulerAngles().z - 360 + 35), 20) << "the needle up in the red";

  FlipTheSwitch();
  EXPECT_EQ(Picture(Part("Power switch")), "office/power_switch/Red");
  EXPECT_FALSE(Humming());
  EXPECT_FALSE(PartsOn());
  harness.Step(10);
  EXPECT_EQ(Picture(Part("Bulb 2")), "office/bulb");
  EXPECT_NEAR(Find(Part("Needle"))->transform.localEulerAngles().z, 60, 1e-3) << "back at rest";
  fan = Find(Part("Fan"))->transform.localEulerAngles().z;
  harness.Step(7);
  EXPECT_EQ(Find(Part("Fan"))->transform.localEulerAngles().z, fan);

  FlipTheSwitch();
  ASSERT_TRUE(Humming());
  TapOn(Part("Close"));
  harness.Step();
  EXPECT_FALSE(Humming()) << "nothing hums behind a closed box";
  OpenTheBoard();
  harness.Step();
  EXPECT_TRUE(Humming()) << "still on when it opens again";
  EXPECT_TRUE(PartsOn());
}

// While the board is open nothing of the office takes a press: the lamp, the computer, the
// board's notes, a thing on a desk, the filing cabinet, the camera, the buttons. Closed again, all of it does, and
// the camera pans again even after a knob was slid.
TEST_F(Office, NothingBehindTheBoardReactsWhileItIsOpenAndAllOfItAfter) {
  OpenTheBoard();
  for (const char* button : {"Scene flow canvas/Return", "Scene flow canvas/Home", "Character bar button/Button"})
    EXPECT_FALSE(Find(button)->activeInHierarchy()) << button;
  Drag(At(Part("Red knob")), {-3, 2.25f});
  AudioLog::Clear();
  Vector2 note = At("Office/Board/Yellow note");

  auto tapEverything = [&] {
    TapOn("Props/Desk lamp");
    TapOn("Props/Computer/Screen");
    Drag(note + Vector2{0, -0.4f}, note + Vector2{1, -1.4f});
    Drag(Middle("Office/Desk 2/Spot 1/Blue folder"), {4, -3});
    Tap({-8.6f, 0.3f});  // the filing cabinet's door, showing beside the panel
    harness.Step(30);
  };
  tapEverything();
  EXPECT_TRUE(harness.Find<SwitcherObject>("Props/Desk lamp")->touchCount) << "the lamp still waits to be switched on";
  EXPECT_EQ(harness.Find<StateChangerObject>("Props/Computer/Screen")->touchCount, 0);
  EXPECT_EQ(At("Office/Board/Yellow note"), note);
  EXPECT_EQ(harness.Find<LockerObject>("Props/Filing cabinet/Door")->currentState, lockerState::close);
  EXPECT_EQ(Find("Office/Desk 2/Spot 1/Blue folder")->parent(), Find("Office/Desk 2/Spot 1"));
  EXPECT_TRUE(AudioLog::Entries().empty()) << "not a sound";
  float camera = CameraX();
  Drag({-6, 3.5f}, {-1, 3.5f});
  EXPECT_EQ(CameraX(), camera);

  TapOn(Part("Close"));
  EXPECT_FALSE(PopUp().popupOn);
  for (const char* button : {"Scene flow canvas/Return", "Scene flow canvas/Home", "Character bar button/Button"})
    EXPECT_TRUE(Find(button)->activeInHierarchy()) << button;
  harness.Step(10);
  tapEverything();
  EXPECT_TRUE(Find("Props/Desk lamp/Light")->activeSelf());
  EXPECT_EQ(harness.Find<StateChangerObject>("Props/Computer/Screen")->touchCount, 1);
  EXPECT_NE(At("Office/Board/Yellow note"), note);
  EXPECT_EQ(harness.Find<LockerObject>("Props/Filing cabinet/Door")->currentState, lockerState::open);
  EXPECT_NE(Find("Blue folder"), nullptr) << "carried off the desk";
  Drag({3, 3.5f}, {-1, 3.5f});
  EXPECT_GT(CameraX(), camera + 1) << "the office pans again";
}

}  // namespace

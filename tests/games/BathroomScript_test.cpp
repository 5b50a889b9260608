/*
 * Drives a bathroom scene built from JSON with presses at world points, frame by frame, and checks
 * what the water, plug, handles, particles and sounds do. A test starts on the freshly loaded
 * fixture, presses with Tap, lets frames pass, then reads the script's flags and looks scene
 * objects up by path. Times are counted in frames of 1/60 s, and the two frames that Tap takes
 * belong to the count. Sounds are counted from the end of SetUp, so later checks compare with the
 * number heard so far.
 */
#include "games/BathroomScript.h"

#include <gmock/gmock.h>

#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/EngineTest.h"
#include "platform/render/ParticleSystem.h"

namespace {
// The bathroom's water at the scene's own places: the knob on the wall at the left, the tap at the
// tub's right end, the plug in its socket, the water with the game's filling and draining clips
// (and the foam they grow and shrink), the two falling waters and the sound service.
constexpr const char* kFixture = R"({"name": "Bathroom", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Knob", "position": [-6, 1.6, 0], "components": [{"type": "BoxCollider2D", "size": [1.2, 1.2]}]},
  {"name": "Tap", "position": [0.4, 1.2, 0], "components": [{"type": "BoxCollider2D", "size": [2.2, 1.66], "offset": [0, 0.08]}],
   "children": [{"name": "Handle", "position": [0.08, 0.41, 0]}]},
  {"name": "Tub", "position": [-3.5, -3, 0], "children": [
    {"name": "Water", "position": [0, 0.42, 0],
     "components": [{"type": "Animator", "enabled": false, "clips": ["WaterAnimation", "WaterReverseAnimation"]}],
     "children": [{"name": "Bubbles", "position": [0, 1.17, 0], "scale": [1, 0, 1]}]},
    {"name": "Plug", "position": [-2.6, 1.89, 0], "components": [{"type": "BoxCollider2D", "size": [0.8, 0.86], "offset": [0, 0.39]}]}]},
  {"name": "Shower drops", "components": [{"type": "ParticleSystem"}]},
  {"name": "Tap stream", "components": [{"type": "ParticleSystem"}]},
  {"name": "Systems", "components": [
    {"type": "SoundManager", "effectSource": "Systems/Effects", "loopSource": "Systems/Loop"},
    {"type": "BathroomScript", "showerKnob": "Knob", "waterTap": "Tap", "water": "Tub/Water", "drain": "Tub/Plug",
     "showerPS": "Shower drops", "tapWaterPS": "Tap stream", "knobSound": "knob_turn", "showerSound": "shower_loop",
     "tapWaterSound": "tap_loop", "drainSound": "drain_gurgle", "drainCapSound": "plug_pop",
     "showerHandle": "Knob", "tapHandle": "Tap/Handle"}],
   "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                {"name": "Loop", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]}]}]})";

constexpr Vector2 kKnob{-6, 1.6f};
constexpr Vector2 kTap{0.4f, 1.2f};
// The plug's origin is at (-3.5 - 2.6, -3 + 1.89) = (-6.1, -1.11), but its collider is centred
// 0.39 higher and covers heights -1.15 to -0.29. Raised by 0.25 it covers -0.90 to -0.04, so a
// press at -0.75 hits it both in its socket and pulled out.
constexpr Vector2 kPlug{-6.1f, -0.75f};
constexpr float kEmpty = 0.42f;  // the water's height in the tub
// A world height, to be compared with PlugHeight; kEmpty is a local height under the tub and
// belongs with WaterHeight.
constexpr float kPlugIn = -1.11f;

// At 60 frames a second: a turn-on locks presses for 2.8 s, 168 frames.
class Bathroom : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(harness.LoadJson(kFixture, "Bathroom"));
    harness.Step();
    // Cleared after the first frame, so a sound logged while the scene starts does not enter a
    // test's counts.
    AudioLog::Clear();
  }
  // Looked up anew on each call, so it still finds the right script after a test has loaded
  // another scene. The result is dereferenced, so the scene must hold it.
  BathroomScript& Game() { return *harness.Find<BathroomScript>("Systems"); }
  // A press and its release: two frames.
  void Tap(Vector2 world) {
    // A failed ASSERT_TRUE leaves only this helper: the release is skipped and the calling test
    // runs on, already marked as failed.
    ASSERT_TRUE(harness.PressWorld(world));
    harness.Release();
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so 2.9 s gives 174 frames even if the
  // float product falls just below it.
  void Wait(float seconds) { harness.Step(static_cast<int>(seconds * 60 + 0.5f)); }
  // Turns a water on and waits out its lock.
  void TurnOn(Vector2 where) {
    Tap(where);
    // With the two frames of Tap this makes 176, past the 168 of the lock, so the next press
    // counts.
    Wait(2.9f);
  }
  // Shower on and off, and the tub left to finish filling.
  void FillTheTub() {
    TurnOn(kKnob);
    Tap(kKnob);
    // waterFull is set as soon as the last running water is turned off, as the tests with two
    // waters check without waiting. These 90 frames are for the water itself to reach its full
    // height.
    Wait(1.5f);
    ASSERT_TRUE(Game().waterFull);
  }
  float WaterHeight() { return harness.Find("Tub/Water")->transform.localPosition().y; }
  float Foam() { return harness.Find("Tub/Water/Bubbles")->transform.localScale().y; }
  float PlugHeight() { return harness.Find("Tub/Plug")->transform.position().y; }
  bool Running(const char* effect) { return harness.Find<ParticleSystem>(effect)->isEmitting(); }
  // The sound service's loop, "" while it is idle.
  std::string Loop() {
    AudioSource& loop = *SoundManager::instance->loopSource;
    return loop.isPlaying() && loop.clip ? loop.clip->name : "";
  }
  size_t Sounds(const char* clip) { return AudioLog::Of(clip).size(); }

  Harness harness;
};

TEST_F(Bathroom, TheShowerRunsAtOnceAndTheTubFillsFromEightTenthsOfASecond) {
  Tap(kKnob);
  EXPECT_EQ(Sounds("knob_turn"), 1u);
  EXPECT_TRUE(Running("Shower drops"));
  EXPECT_EQ(Loop(), "shower_loop");
  EXPECT_TRUE(Game().stop);
  // Tap's 2 frames and these 44 make 46, just short of the 48 in 0.8 s; the 6 further down make
  // 52, just past it.
  harness.Step(44);
  EXPECT_EQ(WaterHeight(), kEmpty) << "0.77 s: not yet";
  EXPECT_FALSE(Game().showerOn);
  harness.Step(6);
  EXPECT_TRUE(Game().showerOn);
  EXPECT_GT(WaterHeight(), kEmpty) << "0.87 s: rising";

  // 114 more frames make 166, two before the lock ends at 168; the 3 steps below carry the test
  // over that end.
  Wait(1.9f);
  EXPECT_TRUE(Game().stop) << "2.77 s";
  EXPECT_FALSE(Debug::Contains("hello"));
  harness.Step(3);
  EXPECT_FALSE(Game().stop);
  EXPECT_TRUE(Debug::Contains("hello"));
  Wait(1.5f);
  EXPECT_NEAR(WaterHeight(), 1.08f, 1e-4) << "full, and it stays full while the shower runs";
  EXPECT_NEAR(Foam(), 1, 1e-4);
  Wait(3);
  EXPECT_NEAR(WaterHeight(), 1.08f, 1e-4);
  EXPECT_FALSE(Game().waterFull) << "the shower still runs";
}

// Any press during the tap's turn-on lock is lost: early on, just before the tub starts filling,
// while it fills and just before the lock ends.
class DuringTheTapsLock : public Bathroom, public ::testing::WithParamInterface<int> {};

TEST_P(DuringTheTapsLock, AKnobPressIsIgnored) {
  Tap(kTap);
  harness.Step(GetParam());
  Tap(kKnob);
  EXPECT_EQ(Sounds("knob_turn"), 1u) << "only the tap's";
  EXPECT_FALSE(Running("Shower drops"));
  EXPECT_EQ(Loop(), "tap_loop");
  // Long enough for the tap's lock to end whichever frame was chosen, and for a shower that had
  // wrongly been started to show itself, since showerOn follows a press only after 0.8 s.
  Wait(3);
  EXPECT_FALSE(Game().showerOn);
  Tap(kKnob);
  EXPECT_TRUE(Running("Shower drops")) << "after the lock the knob works";
  EXPECT_EQ(Loop(), "shower_loop") << "the water turned on last is heard";
}

// Tap's two frames come first: 45 puts the knob press right after frame 47, one before the filling
// starts at 48, and 163 puts it after frame 165, with its release still inside the 168.
INSTANTIATE_TEST_SUITE_P(Frames, DuringTheTapsLock, ::testing::Values(1, 45, 100, 163));

TEST_F(Bathroom, ShowerAndTapOnThenTheShowerOffLeavesTheTubOpenAndTheTapOffFillsIt) {
  TurnOn(kKnob);
  TurnOn(kTap);
  EXPECT_TRUE(Game().showerOn);
  EXPECT_TRUE(Game().waterOn);
  Tap(kKnob);
  EXPECT_FALSE(Game().showerOn);
  EXPECT_FALSE(Running("Shower drops"));
  EXPECT_FALSE(Game().waterFull) << "the tap still runs";
  EXPECT_FALSE(Game().stop) << "turning off locks nothing";
  Tap(kTap);
  EXPECT_FALSE(Game().waterOn);
  EXPECT_FALSE(Running("Tap stream"));
  EXPECT_TRUE(Game().waterFull);
  EXPECT_EQ(Loop(), "");
  // Two turns on and two turns off: turning a water off sounds the knob as well.
  EXPECT_EQ(Sounds("knob_turn"), 4u);
}

// Turning one water off while the other runs brings the other's sound back, whichever goes first.
class OneOfTwoWatersOff : public Bathroom, public ::testing::WithParamInterface<bool> {};

TEST_P(OneOfTwoWatersOff, TheRunningWatersSoundComesBack) {
  const bool showerFirst = GetParam();
  const Vector2 first = showerFirst ? kKnob : kTap, second = showerFirst ? kTap : kKnob;
  const char* firstSound = showerFirst ? "shower_loop" : "tap_loop";
  const char* secondSound = showerFirst ? "tap_loop" : "shower_loop";
  TurnOn(first);
  TurnOn(second);
  EXPECT_EQ(Loop(), secondSound) << "one loop: the water turned on last";
  Tap(second);
  EXPECT_EQ(Loop(), firstSound) << "the first water still runs and is heard again";
  // Started once when it was turned on and once more when the other water stopped.
  EXPECT_EQ(Sounds(firstSound), 2u);
  Tap(first);
  EXPECT_EQ(Loop(), "");
  EXPECT_TRUE(Game().waterFull);
}

INSTANTIATE_TEST_SUITE_P(Order, OneOfTwoWatersOff, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShowerFirst" : "TapFirst"; });

TEST_F(Bathroom, ASecondWaterJoinsTheFillingInsteadOfStartingItAgain) {
  Tap(kKnob);
  Wait(2.9f);
  float risen = WaterHeight();
  ASSERT_GT(risen, 0.8f);
  Tap(kTap);
  // The tap is turned on with the tub partly filled. A filling begun anew after 0.8 s, or 48
  // frames, would drop the water to its empty height within these 90 frames, so each frame is
  // compared with the one before.
  for (int frame = 0; frame < 90; ++frame) {
    harness.Step();
    ASSERT_GE(WaterHeight(), risen) << "frame " << frame;
    risen = WaterHeight();
  }
}

TEST_F(Bathroom, AFullTubKeepsItsWaterUntilThePlugIsPulledItDrainsAndThePlugGoesBack) {
  FillTheTub();
  const size_t turns = Sounds("knob_turn");
  Tap(kKnob);
  Tap(kTap);
  EXPECT_EQ(Sounds("knob_turn"), turns) << "full: knob and tap rest";
  EXPECT_FALSE(Running("Shower drops"));
  EXPECT_FALSE(Running("Tap stream"));

  // Pulled: the plug rises 0.25 units in half a second, then the water drains for 2 s.
  Tap(kPlug);
  EXPECT_EQ(Sounds("plug_pop"), 1u);
  // With Tap's two frames this is 31, one past the half second of the plug's rise, so the draining
  // has just begun.
  harness.Step(29);
  EXPECT_NEAR(PlugHeight(), kPlugIn + 0.25f, 1e-4);
  EXPECT_EQ(Loop(), "drain_gurgle");
  EXPECT_TRUE(Game().stop);
  Tap(kKnob);
  Tap(kPlug);
  // The one sound above the earlier turns is the first plug_pop; a knob turn or a second pop would
  // raise the sum.
  EXPECT_EQ(Sounds("knob_turn") + Sounds("plug_pop"), turns + 1) << "draining: every press rests";
  // 2 + 29 frames, two presses of 2 and these 120 make 155, past the 150 of half a second's rise
  // and 2 s of draining.
  Wait(2);
  EXPECT_FALSE(Game().stop);
  EXPECT_FALSE(Game().drainClosed);
  EXPECT_EQ(Loop(), "");
  EXPECT_NEAR(WaterHeight(), kEmpty, 1e-4) << "drained within the 2 s";
  EXPECT_EQ(Foam(), 0) << "no foam left above an empty tub";
  EXPECT_FALSE(harness.Find<Animator>("Tub/Water")->enabled());

  Tap(kKnob);
  Tap(kTap);
  EXPECT_EQ(Sounds("knob_turn"), turns) << "plug out: knob and tap rest";

  // Pushed back: the plug sinks into its socket and the tub is empty again.
  Tap(kPlug);
  EXPECT_EQ(Sounds("plug_pop"), 2u);
  harness.Step(29);
  EXPECT_NEAR(PlugHeight(), kPlugIn, 1e-4);
  EXPECT_FALSE(Game().waterFull);
  EXPECT_TRUE(Game().drainClosed);
  Tap(kKnob);
  EXPECT_EQ(Sounds("knob_turn"), turns + 1);
  EXPECT_TRUE(Running("Shower drops"));
  harness.Step(60);
  EXPECT_GT(WaterHeight(), kEmpty) << "filling again from empty";
}

TEST_F(Bathroom, ThePlugDoesNothingOnAnEmptyOrFillingTub) {
  Tap(kPlug);
  TurnOn(kTap);
  // The tap's lock has run out by now, so it is the running water that holds the plug back, not
  // the lock.
  Tap(kPlug);
  EXPECT_EQ(Sounds("plug_pop"), 0u);
  EXPECT_EQ(PlugHeight(), kPlugIn);
  EXPECT_TRUE(Game().drainClosed);
}

// A press on the plug while it moves would send it on from where it is, off its socket.
class WhileThePlugMoves : public Bathroom, public ::testing::WithParamInterface<bool> {};

TEST_P(WhileThePlugMoves, APressOnItIsIgnored) {
  const bool sinking = GetParam();
  FillTheTub();
  Tap(kPlug);
  if (sinking) {
    // The rise and the draining take 2.5 s together; only after them does a press send the plug
    // back down.
    Wait(3);
    Tap(kPlug);
  }
  // With Tap's two frames the plug is 12 frames, or 0.2 s, into a move of half a second when it is
  // pressed again.
  harness.Step(10);
  Tap(kPlug);
  EXPECT_EQ(Sounds("plug_pop"), sinking ? 2u : 1u);
  Wait(1);
  EXPECT_NEAR(PlugHeight(), sinking ? kPlugIn : kPlugIn + 0.25f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Way, WhileThePlugMoves, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sinking" : "Rising"; });

TEST_F(Bathroom, KnobAndTapTurnAQuarterTurnWhileTheirWaterRuns) {
  auto angle = [&](const char* path) { return harness.Find(path)->transform.localEulerAngles().z; };
  Tap(kTap);
  harness.Step(20);
  // Euler angles are read here from 0 up to 360, so a quarter turn clockwise, -90, comes out as
  // 270.
  EXPECT_NEAR(angle("Tap/Handle"), 270, 1e-3) << "clockwise";
  Wait(2.9f);
  TurnOn(kKnob);
  EXPECT_NEAR(angle("Knob"), 270, 1e-3);
  Tap(kKnob);
  harness.Step(20);
  EXPECT_NEAR(angle("Knob"), 0, 1e-3);
  EXPECT_NEAR(angle("Tap/Handle"), 270, 1e-3) << "the tap still runs";
  Tap(kTap);
  harness.Step(20);
  EXPECT_NEAR(angle("Tap/Handle"), 0, 1e-3);
}

TEST_F(Bathroom, WaterWithoutItsTwoStatesLeavesTheBathroomInert) {
  std::string broken = kFixture;
  // 18 is the length of the matched text with its quotes, comma and space, so the clip list stays
  // valid JSON with the reverse clip alone.
  broken.replace(broken.find(R"("WaterAnimation", )"), 18, "");
  ASSERT_TRUE(harness.LoadJson(broken, "Bathroom"));
  harness.Step();
  EXPECT_TRUE(Debug::Contains(
      "Systems (BathroomScript) does nothing: water needs an Animator with the states \"WaterAnimation\" and "
      "\"WaterReverseAnimation\""));
  Tap(kKnob);
  EXPECT_FALSE(Running("Shower drops"));
}
}  // namespace

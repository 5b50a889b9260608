/*
 * Builds a street as JSON, taps its doors and checks what follows: pictures or animation, sounds,
 * saves and the change to the loading scene. Street joins the bank's sliding door to two doors
 * made by Hinged, and Enter loads the result. Tests about coming back set the return statics
 * before Enter, because the doors read them when they start. A frame lasts 0.1 s and a tap runs
 * two of them, one for the press and one for the release, so every wait is checked by counting
 * frames.
 */
#include "props/DoorScript.h"

#include <gmock/gmock.h>

#include "flow/FlowTest.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/camera/Camera.h"
#include "statics/CameraControllerStatics.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/SceneReturnScriptStatics.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Hinged(const std::string& name, float x, int scene) {
  // The references are full paths, so they hold only while the door is a child of "Doors". With
  // the door at y -1, its collider covers y -1 to 1.1 and 0.65 units either side of x, so a tap at
  // (x, 0) hits it. Open starts inactive and has no collider of its own.
  const std::string me = "Doors/" + name;
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, -1, 0], "components": [
    {"type": "DoorScript", "doorOpen": ")" + me + R"(/Open", "doorClose": ")" + me + R"(/Closed", "SceneNumber": )" +
         std::to_string(scene) + R"(, "doorSound": "door_open", "doorCloseSound": "door_close"}], "children": [
    {"name": "Closed", "components": [{"type": "BoxCollider2D", "size": [1.3, 2.1], "offset": [0, 1.05]}]},
    {"name": "Open", "active": false}]})";
}

// A street of three doors: the bank's sliding one at x -4, the office's at 0, the bathroom's at 4.
std::string Street() {
  // The bank door's halves are 0.65 wide and centred 0.325 either side of x -4, so they meet at -4
  // and cover -4.65 to -3.35; taps at -4.3 and -3.7 hit one half each. Its Animator starts
  // disabled, and the tests read an enabled one as a door in motion.
  return FlowTest::PlayScene("2. OutsideScene", R"({"name": "Systems", "components": [
      {"type": "SoundManager", "effectSource": "Systems", "loopSource": "Systems"},
      {"type": "AudioSource", "playOnAwake": false}]},
    {"name": "Doors", "children": [
      {"name": "Bank door", "position": [-4, -1, 0], "components": [
        {"type": "Animator", "enabled": false, "clips": ["ATMDoorAnimation", "ATMDoorCloseAnimation"]},
        {"type": "DoorScript", "slidingDoor": "Doors/Bank door", "slidingDoorLeft": "Doors/Bank door/Left",
         "slidingDoorRight": "Doors/Bank door/Right", "SceneNumber": 2, "slidingDoorSound": "door_slide_open",
         "slidingDoorCloseSound": "door_slide_close"}], "children": [
        {"name": "Left", "position": [-0.325, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.65, 2.1], "offset": [0, 1.05]}]},
        {"name": "Right", "position": [0.325, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.65, 2.1], "offset": [0, 1.05]}]}]},
      )" + Hinged("Office door", 0, 3) + ", " + Hinged("Bathroom door", 4, 4) + "]}");
}

class Doors : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Time::fixedStep = 0.1f;
    Serve("LoadingScene", LoadingFixture());
    // A door's SceneNumber is one less than the number in the scene's name: 2 leads to "3. ATM
    // Scene", 3 to "4. Office Scene" and 4 to "5. Bathroom Scene".
    for (const char* inside : {"3. ATM Scene", "4. Office Scene", "5. Bathroom Scene"}) Serve(inside, PlayScene(inside));
  }
  void Enter() {
    ASSERT_TRUE(harness.LoadJson(Street(), "2. OutsideScene"));
    // Drops what loading logged. Sounds the doors make when they start come with the test's next
    // step and are still counted.
    AudioLog::Clear();
  }
  void Tap(float x, float y) {
    // ASSERT_TRUE returns from this helper alone: after a failed press the release is skipped and
    // the test carries on.
    ASSERT_TRUE(harness.PressWorld({x, y}));
    harness.Release();
  }
  bool Open(const std::string& door) { return harness.Find("Doors/" + door + "/Open")->activeSelf(); }
  bool Closed(const std::string& door) { return harness.Find("Doors/" + door + "/Closed")->activeSelf(); }
  Animator& BankAnimator() { return *harness.Find<Animator>("Doors/Bank door"); }
  static size_t Heard(const std::string& clip) { return AudioLog::Of(clip).size(); }
};

TEST_F(Doors, EveryDoorFixesTheAspectAndHidesTheBanner) {
  // Installed before the street loads, so that it records the calls the doors make as they start,
  // one for each of the three.
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  Enter();
  harness.Step();
  EXPECT_EQ(Camera::main()->aspect(), 1.5f);
  EXPECT_EQ(facade.calls().size(), 3u);
  EXPECT_THAT(facade.calls(), ::testing::Each(std::string("HideBanner(FacebookAudienceNetwork, default)")));
}

// A hinged door opens at the tap and leaves 0.8 s later (covering, then the save), then the
// fader's 0.8 s of real time later.
TEST_F(Doors, AHingedDoorOpensAndLeavesThroughTheLeaveSceneSequence) {
  Enter();
  harness.Step();
  Tap(0, 0);
  EXPECT_TRUE(Open("Office door"));
  EXPECT_FALSE(Closed("Office door"));
  EXPECT_EQ(Heard("door_open"), 1u);
  harness.Step(6);
  // Seven frames after the press, one for the release and six stepped, it is 0.7 s and the leaving
  // has not begun.
  EXPECT_EQ(Fader().FadingDirection, -1) << "the door stands open a while";
  Tap(0, 0);  // ignored: the door is busy
  // The ignored tap still ran two frames, which makes nine since the first press and passes the
  // 0.8 s mark. Leaving at 1.6 s is frame 16, hence the 7 below.
  EXPECT_THAT(RecordingSaver::saves(), ElementsAre("2. OutsideScene, covering")) << "0.8 s after the tap";
  EXPECT_EQ(StepUntilScene("LoadingScene", 20), 7) << "1.6 s after the tap, 9 frames of which have run";
  EXPECT_EQ(LoadingSceneStatics::SceneNumber, 3);
  EXPECT_EQ(RecordingSaver::saves().size(), 1u);
  EXPECT_EQ(Heard("door_open"), 1u);
}

TEST_F(Doors, TwoQuickTapsOnTheSlidingDoorsTwoHalvesOpenItOnceAndLeaveOnce) {
  Enter();
  harness.Step();
  Tap(-4.3f, 0);
  Tap(-3.7f, 0);
  EXPECT_TRUE(BankAnimator().enabled());
  EXPECT_TRUE(BankAnimator().IsInState("ATMDoorAnimation"));
  EXPECT_EQ(Heard("door_slide_open"), 1u);
  // With the three frames after the first press this makes 23, just past the clip's 2.2 s. The
  // left half has then moved from -0.325 to -0.975, its own width of 0.65.
  harness.Step(20);
  EXPECT_FALSE(BankAnimator().enabled()) << "held open after its 2.2 s";
  EXPECT_NEAR(harness.Find("Doors/Bank door/Left")->transform.localPosition().x, -0.975f, 1e-4);
  // Now 31 frames have run, past the save at 3 s; the scene changes at frame 38, 7 later.
  harness.Step(8);
  EXPECT_THAT(RecordingSaver::saves(), ElementsAre("2. OutsideScene, covering")) << "3 s after the first tap";
  EXPECT_EQ(StepUntilScene("LoadingScene", 20), 7) << "3.8 s after it, 31 frames of which have run";
  EXPECT_EQ(LoadingSceneStatics::SceneNumber, 2);
  EXPECT_EQ(Heard("door_slide_open"), 1u);
}

// Back from the office, its door is seen closing behind the child, whichever door starts first;
// the other doors stay still, and the mark is gone once they have all started.
TEST_F(Doors, BackThroughAReturnOnlyTheDoorOfThatSceneClosesBehindTheChild) {
  // Must be set before Enter, as the doors look at the mark when they start.
  SceneReturnScriptStatics::sceneExit = true;
  SceneReturnScriptStatics::sceneName = "4. Office Scene";
  Enter();
  harness.Step();
  EXPECT_FALSE(SceneReturnScriptStatics::sceneExit);
  // "SceneExit" is logged once for the return itself, though three doors start. "SceneExit2" comes
  // with a hinged door that closes and "SceneExit1" with the sliding one.
  EXPECT_EQ(Count("SceneExit"), 1);
  EXPECT_EQ(Count("SceneExit2"), 1);
  EXPECT_EQ(Count("SceneExit1"), 0);
  EXPECT_TRUE(Open("Office door"));
  EXPECT_TRUE(Closed("Bathroom door")) << "not the bathroom's";
  EXPECT_FALSE(BankAnimator().enabled()) << "nor the bank's";
  Tap(0, 0);
  // The tap's two frames and these five make 0.7 s of closing, so the door is still open; two more
  // pass 0.8 s.
  harness.Step(5);
  EXPECT_TRUE(Open("Office door")) << "a tap while it closes does nothing";
  EXPECT_EQ(Heard("door_open"), 0u);
  harness.Step(2);
  EXPECT_TRUE(Closed("Office door")) << "0.8 s later";
  EXPECT_FALSE(Open("Office door"));
  EXPECT_EQ(Heard("door_close"), 1u);
  // Nineteen frames have run since closing began, enough for the tap made meanwhile to have saved
  // (0.8 s) and left (1.6 s) had it counted.
  harness.Step(10);
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_THAT(RecordingSaver::saves(), IsEmpty());

  Tap(0, 0);
  EXPECT_TRUE(Open("Office door")) << "idle again: a tap opens it";
}

TEST_F(Doors, BackFromTheBankTheSlidingDoorSlidesShutForTwoSeconds) {
  SceneReturnScriptStatics::sceneExit = true;
  SceneReturnScriptStatics::sceneName = "3. ATM Scene";
  Enter();
  harness.Step();
  EXPECT_EQ(Count("SceneExit1"), 1);
  EXPECT_TRUE(BankAnimator().IsInState("ATMDoorCloseAnimation"));
  EXPECT_EQ(Heard("door_slide_close"), 1u);
  EXPECT_TRUE(Closed("Office door"));
  Tap(-4.3f, 0);
  EXPECT_EQ(Heard("door_slide_open"), 0u) << "busy while it closes";
  // With the tap's two frames this is 2.3 s, past the two seconds of sliding; the left half is
  // back at -0.325 and the door takes taps again.
  harness.Step(21);
  EXPECT_FALSE(BankAnimator().enabled());
  EXPECT_NEAR(harness.Find("Doors/Bank door/Left")->transform.localPosition().x, -0.325f, 1e-4);
  Tap(-4.3f, 0);
  EXPECT_EQ(Heard("door_slide_open"), 1u);
}

TEST_F(Doors, BackFromASceneWithoutADoorHereTheMarkIsClearedAndNothingMoves) {
  SceneReturnScriptStatics::sceneExit = true;
  // None of the street's scene numbers, 2 to 4, leads to this scene, so no door may claim the
  // return.
  SceneReturnScriptStatics::sceneName = "6. ParkingScene";
  Enter();
  harness.Step(10);
  EXPECT_FALSE(SceneReturnScriptStatics::sceneExit);
  EXPECT_EQ(Count("SceneExit"), 1);
  EXPECT_EQ(Count("SceneExit1") + Count("SceneExit2"), 0);
  EXPECT_TRUE(Closed("Office door") && Closed("Bathroom door"));
  EXPECT_FALSE(BankAnimator().enabled());
  EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(Doors, ADoorWhoseSceneTheContentLacksStaysClosedAndSaysSo) {
  Enter();
  Unbuilt("7. DartGame");
  // Number 6 is "7. DartGame", the scene just taken out of the content.
  harness.Find<DoorScript>("Doors/Office door")->SceneNumber = 6;
  harness.Step();
  Tap(0, 0);
  // Three seconds, well past the 1.6 s in which a hinged door would have left.
  harness.Step(30);
  EXPECT_TRUE(Closed("Office door"));
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_THAT(RecordingSaver::saves(), IsEmpty());
  EXPECT_TRUE(AudioLog::Entries().empty()) << "no sound for a door that does not open";
  EXPECT_EQ(Count("Doors/Office door: '7. DartGame' is not in the content yet, so the door stays closed"), 1);
  EXPECT_EQ(Fader().a, 0);
}

TEST_F(Doors, APressThatSomethingElseTookDoesNotOpenADoor) {
  Enter();
  harness.Step();
  CameraControllerStatics::stop = true;  // a person in the doorway was picked up by this press
  Tap(0, 0);
  EXPECT_TRUE(Closed("Office door"));
  CameraControllerStatics::stop = false;
  // The refused tap did not make the door busy, so the next one opens it.
  Tap(0, 0);
  EXPECT_TRUE(Open("Office door"));
}
}  // namespace

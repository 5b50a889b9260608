#include <gmock/gmock.h>

#include "flow/BackButtonScript.h"
#include "flow/BackToMainMenu.h"
#include "flow/FlowTest.h"
#include "flow/GoToNextSceneDirect.h"
#include "flow/GoToNextSceneScript.h"
#include "flow/LoadingScene.h"
#include "flow/SceneReturnScript.h"
#include "platform/audio/AudioLog.h"
#include "platform/backend/headless/InputFeed.h"
#include "platform/ui/Button.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both sources of the SoundManager point at its own object, which carries the AudioSource. Play on
// awake is off, so the object makes no sound until something asks for one.
const std::string kSound = R"({"name": "Systems", "components": [
  {"type": "SoundManager", "effectSource": "Systems", "loopSource": "Systems", "buttonClick": "button_click"},
  {"type": "AudioSource", "playOnAwake": false}]})";

class Navigation : public FlowTest {
 protected:
  // The frame time applies to every test here, and the expected frame counts hold for 0.1 s only.
  void SetUp() override {
    FlowTest::SetUp();
    Serve("LoadingScene", LoadingFixture());
    Serve("4. Office Scene", PlayScene("4. Office Scene"));
    Time::fixedStep = 0.1f;
  }
  // The frames until the loading screen is up, at most `limit`.
  int FramesToLoadingScreen(int limit = 40) { return StepUntilScene("LoadingScene", limit); }
  // The extra frame after the release lets scripts see the key up before a test looks at their
  // flags.
  void HoldBack(int frames) {
    InputFeed::SetBackKey(true);
    harness.Step(frames);
    InputFeed::SetBackKey(false);
    harness.Step();
  }
};

// The click covers the screen and saves in the same frame, in that order: the recorder notes the
// fader's direction at the moment of the save, so a save made first would read "uncovered". The
// loading screen follows 8 frames later with the advert flag and the target number set.
TEST_F(Navigation, AButtonInAPlaySceneCoversSavesAndLeavesAfterTheFadeInRealTime) {
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene", UiButton("Go", R"({"type": "GoToNextSceneScript",
      "sceneNumber": 3, "showAdNext": true})")), "2. OutsideScene"));
  harness.Step();
  Click("Go canvas/Go");
  EXPECT_EQ(Fader().FadingDirection, 1);
  EXPECT_THAT(RecordingSaver::saves(), ElementsAre("2. OutsideScene, covering")) << "covering first, then the save";
  Time::timeScale = 0;  // the wait is real time: a paused game still leaves
  EXPECT_EQ(FramesToLoadingScreen(), 8) << "FadingSpeed, 0.8 s";
  EXPECT_TRUE(LoadingScene::showVideoAd);
  EXPECT_EQ(LoadingScene::SceneNumber, 3);
  EXPECT_EQ(RecordingSaver::saves().size(), 1u);
}

// The second click falls inside the wait that the first one started. Its two frames are part of
// the 8, which leaves 6, and it neither restarts the wait nor saves again.
TEST_F(Navigation, TwoQuickClicksLeaveOnce) {
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene", UiButton("Go", R"({"type": "GoToNextSceneScript",
      "sceneNumber": 3})")), "2. OutsideScene"));
  harness.Step();
  Click("Go canvas/Go");
  Click("Go canvas/Go");
  EXPECT_EQ(FramesToLoadingScreen(), 6);
  EXPECT_EQ(RecordingSaver::saves().size(), 1u);
  StepUntilScene("4. Office Scene");
  // Three more seconds, far longer than the 0.8 s wait, give a second departure time to show
  // itself.
  harness.Step(30);
  EXPECT_EQ(SceneManager::activeSceneName(), "4. Office Scene") << "no second departure follows";
}

// The menu skips the cover and the save but keeps the wait, so the frame count equals that of a
// play scene. The recorder is present in this scene too, so an empty list means that no save was
// asked for.
TEST_F(Navigation, InTheMenuAButtonNeitherFadesNorSavesButStillWaitsTheFade) {
  ASSERT_TRUE(harness.LoadJson(PlayScene("1. MainMenuScene", UiButton("Play", R"({"type": "GoToNextSceneScript",
      "sceneNumber": 3})")), "1. MainMenuScene"));
  // One second lets the fade at the start of the scene run out before the click.
  harness.Step(10);
  Click("Play canvas/Play");
  EXPECT_EQ(Fader().FadingDirection, -1);
  EXPECT_EQ(FramesToLoadingScreen(), 8);
  EXPECT_THAT(RecordingSaver::saves(), IsEmpty());
  EXPECT_FALSE(LoadingScene::showVideoAd);
}

TEST_F(Navigation, AButtonWhoseSceneTheContentLacksStaysInert) {
  // Taken off the build list before the scene is made, as the button is already inert after its
  // first frame.
  Unbuilt("3. ATM Scene");
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene", UiButton("Bank", R"({"type": "GoToNextSceneScript",
      "sceneNumber": 2})")), "2. OutsideScene"));
  harness.Step();
  EXPECT_FALSE(harness.Find<Button>("Bank canvas/Bank")->interactable);
  Click("Bank canvas/Bank");
  harness.Step(20);
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_THAT(RecordingSaver::saves(), IsEmpty());
  EXPECT_EQ(Fader().a, 0);
}

// Builds a canvas with a direct button and a sibling "Other" for it to hide. `fields` is pasted
// after a comma, so it must hold at least one JSON field and no trailing comma. Give two buttons
// in one scene different x values: at 100 and 400, with a width of 150, they stand 150 apart and a
// click hits just one.
std::string DirectButton(const std::string& name, const std::string& fields, int x = 100) {
  return R"({"name": ")" + name + R"( canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Other"},
    {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, -100, 0], "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "Button"},
      {"type": "GoToNextSceneDirect", "arrayOfButtonsToHide": [")" + name + R"( canvas/Other"], )" + fields + "}]}]}";
}

TEST_F(Navigation, ADirectButtonClickedTwiceSoundsSavesAndChangesOnceTwoSecondsLater) {
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene", kSound + "," + DirectButton("Go", R"("nextSceneName": "4. Office Scene")")),
                               "2. OutsideScene"));
  harness.Step();
  // Cleared after the first frame, so the log holds only what the clicks cause.
  AudioLog::Clear();
  Click("Go canvas/Go");
  Click("Go canvas/Go");
  EXPECT_EQ(AudioLog::Of("button_click").size(), 1u);
  EXPECT_THAT(RecordingSaver::saves(), ElementsAre("2. OutsideScene, uncovered")) << "no fade on this way";
  EXPECT_FALSE(harness.Find("Go canvas/Other")->activeSelf());
  // The wait starts with the release of the first click. The second click used 2 of its 20 frames,
  // which leaves 18.
  EXPECT_EQ(StepUntilScene("4. Office Scene"), 18) << "2 s after the first click, two frames of which are gone";
  EXPECT_EQ(AudioLog::Of("button_click").size(), 1u);
  EXPECT_EQ(RecordingSaver::saves().size(), 1u);
}

// A failed departure has to be undone in full: the hidden sibling returns and `stop` drops, so the
// button can be used again. With isUseSaving off, the empty list of saves also shows that this
// setting is kept.
TEST_F(Navigation, ADirectButtonToASceneTheContentLacksPutsEverythingBackAndWorksAgain) {
  Unbuilt("7. DartGame");
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene", kSound + "," + DirectButton("Go",
      R"("nextSceneName": "7. DartGame", "isUseSaving": false)")), "2. OutsideScene"));
  harness.Step();
  Click("Go canvas/Go");
  // 2.5 s, longer than the 2 s wait, so the departure has been tried by then.
  harness.Step(25);
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_TRUE(harness.Find("Go canvas/Other")->activeSelf());
  EXPECT_FALSE(harness.Find<GoToNextSceneDirect>("Go canvas/Go")->stop);
  EXPECT_EQ(Count("Scene '7. DartGame' is not in the content: staying in '2. OutsideScene'"), 1);
  EXPECT_THAT(RecordingSaver::saves(), IsEmpty());
}

// Only clicks of buttons that ask for an advert move the shared counter.
TEST_F(Navigation, DirectButtonsAskFacebookLumoFacebookLumoVungleAndOnlyWhenSetTo) {
  EXPECT_THAT(NetworksAsked(15, &GoToNextSceneDirect::ShowAds),
              ElementsAre("Facebook", "Lumo", "Facebook", "Lumo", "Vungle", "Lumo", "Facebook", "Lumo", "Facebook", "Vungle",
                          "Facebook", "Lumo", "Facebook", "Lumo", "Vungle"));
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene", kSound + "," + DirectButton("Quiet",
      R"("nextSceneName": "4. Office Scene")") + "," + DirectButton("Loud", R"("nextSceneName": "4. Office Scene", "showAdNext": true)", 400)),
                               "2. OutsideScene"));
  harness.Step();
  // Installing again starts an empty call log, so the requests of the first fifteen calls don't
  // count below.
  LumoStandIn& lumo = LumoStandIn::Install();
  lumo.SetDefaultReady(true);
  Click("Quiet canvas/Quiet");
  EXPECT_EQ(GoToNextSceneDirect::AdsCount, 15);
  EXPECT_THAT(lumo.calls(), IsEmpty());
  // Both clicks take 4 frames, 0.4 s, so the scene is still there although the first button has
  // begun its 2 s wait. This click is number 16, place 6 of the second cycle, which is Lumo's.
  Click("Loud canvas/Loud");
  EXPECT_EQ(GoToNextSceneDirect::AdsCount, 16);
  EXPECT_THAT(lumo.calls(), ElementsAre("IsReady() = true", "Show()")) << "the sixteenth: Lumo";
}

// Unlike the buttons, the key neither fades nor waits: the save and the change of scene fall in
// one frame. The key stays down into the next scene, and the list must not grow there.
TEST_F(Navigation, TheBackKeyHeldSavesAndGoesBackOnce) {
  ASSERT_TRUE(harness.LoadJson(PlayScene("4. Office Scene", R"({"name": "Back", "components": [
      {"type": "BackButtonScript", "goToSceneName": "2. OutsideScene"}]})"), "4. Office Scene"));
  Serve("2. OutsideScene", PlayScene("2. OutsideScene"));
  harness.Step();
  InputFeed::SetBackKey(true);
  harness.Step();
  EXPECT_THAT(RecordingSaver::saves(), ElementsAre("4. Office Scene, uncovered"));
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene") << "directly, at the end of the frame";
  harness.Step(5);
  InputFeed::SetBackKey(false);
  EXPECT_EQ(RecordingSaver::saves().size(), 1u);
}

// The refusal comes before the save, so nothing is recorded. Three held frames log one message,
// and after the release `stop` is down again, so the key can be used once more.
TEST_F(Navigation, TheBackKeyTowardsASceneTheContentLacksOnlySaysSo) {
  Unbuilt("3. ATM Scene");
  ASSERT_TRUE(harness.LoadJson(PlayScene("4. Office Scene", R"({"name": "Back", "components": [
      {"type": "BackButtonScript", "goToSceneName": "3. ATM Scene"}]})"), "4. Office Scene"));
  harness.Step();
  HoldBack(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "4. Office Scene");
  EXPECT_THAT(RecordingSaver::saves(), IsEmpty());
  EXPECT_EQ(Count("Scene '3. ATM Scene' is not in the content: staying in '4. Office Scene'"), 1);
  EXPECT_FALSE(harness.Find<BackButtonScript>("Back")->stop);
}

TEST_F(Navigation, TheBackKeyHeldInAPlaySceneShowsTheBannerSavesAndGoesHomeOnce) {
  // Installed before the scene loads, because the banner is hidden as the scene starts and the log
  // has to catch that call.
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  ASSERT_TRUE(harness.LoadJson(PlayScene("4. Office Scene", R"({"name": "Home", "components": [{"type": "BackToMainMenu"}]})"),
                               "4. Office Scene"));
  harness.Step();
  EXPECT_THAT(facade.calls(), ElementsAre("HideBanner(FacebookAudienceNetwork, default)"));
  InputFeed::SetBackKey(true);
  harness.Step();
  // Number 0 is the main menu, reached through the loading screen rather than directly.
  EXPECT_EQ(LoadingScene::SceneNumber, 0);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene") << "no fade before it";
  EXPECT_THAT(RecordingSaver::saves(), ElementsAre("4. Office Scene, uncovered")) << "what the child did is kept";
  EXPECT_EQ(std::count(facade.calls().begin(), facade.calls().end(), "ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)"), 1);
  InputFeed::SetBackKey(false);
}

// The scene is written out by hand because PlayScene would add a recorder. Without a saver in the
// scene, the way home must skip the save and still lead to the loading screen.
TEST_F(Navigation, TheBackKeyGoesHomeFromASceneWithoutASaver) {
  ASSERT_TRUE(harness.LoadJson(R"({"name": "4. Office Scene", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Home", "components": [{"type": "ScreenFader", "FadingTexture": "ui/dark_layer"}, {"type": "BackToMainMenu"}]}]})",
                               "4. Office Scene"));
  harness.Step();
  harness.Back();
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene");
}

TEST_F(Navigation, AReturnMarksItselfAndEachVisitOfTheBankOrBathroomAsksForItsInterstitial) {
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  VungleStandIn& vungle = VungleStandIn::Install();
  const std::string back = UiButton("Return", "", R"([{"target": "Flow#SceneReturnScript", "method": "ButtonClicked"}])");
  auto scene = [&](const std::string& name) {
    std::string json = PlayScene(name, back);
    // Puts the return script next to the recorder on "Flow", the object that the button's onClick
    // names. 26 is the length of the recorder's entry; if PlayScene spells that entry differently,
    // find fails and replace throws, so change both together.
    json.replace(json.find(R"({"type": "RecordingSaver"})"), 26, R"({"type": "RecordingSaver"}, {"type": "SceneReturnScript"})");
    return json;
  };
  // Starts as true, so the first visit shows that entering a scene clears it.
  SceneReturnScriptStatics::sceneExit = true;
  for (const char* name : {"3. ATM Scene", "3. ATM Scene", "5. Bathroom Scene"}) {
    ASSERT_TRUE(harness.LoadJson(scene(name), name));
    harness.Step();
    EXPECT_FALSE(SceneReturnScriptStatics::sceneExit) << name;
    // The cast turns the static's wrapper into the string it holds, so that it can be compared
    // with the name.
    EXPECT_EQ(static_cast<const std::string&>(SceneReturnScriptStatics::sceneName), name);
  }
  // Three visits make three requests: two go to the facade and one asks Vungle. Vungle has no
  // advert here, so its log ends with the question and no PlayAd follows.
  EXPECT_EQ(std::count(facade.calls().begin(), facade.calls().end(), "ShowInterstitial(FacebookAudienceNetwork, default)"), 2);
  EXPECT_EQ(std::count(facade.calls().begin(), facade.calls().end(), "HideBanner(FacebookAudienceNetwork, default)"), 3);
  EXPECT_THAT(vungle.calls(), ElementsAre("IsAdvertAvailable() = false"));
  // Goes through the button's onClick to ButtonClicked, which raises the flag that each entry had
  // cleared.
  Click("Return canvas/Return");
  EXPECT_TRUE(SceneReturnScriptStatics::sceneExit);
}
}  // namespace

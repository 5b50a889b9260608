/*
 * Drives the shipped main menu through its entrance, its privacy page, its exit pop-up and the way
 * out to the street, and checks its layout and music. Most tests first step past the three-second
 * entrance, since the play button takes no clicks before that. Time moves 0.1 s a frame, so waits
 * are written as frame counts, and a click takes two frames of its own. Objects are found by scene
 * path, which ties these tests to the names in the scene content.
 */
#include "flow/MainMenu.h"

#include "flow/FlowTest.h"
#include "flow/MainScene.h"
#include "flow/SplashController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/InputFeed.h"
#include "platform/camera/Camera.h"
#include "platform/net/Application.h"
#include "platform/adview/TestAdvertView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "statics/LoadingSceneStatics.h"

namespace {
// The buttons that the exit pop-up hides and puts back. The privacy page is left out on purpose of
// the checks: it was hidden before and has to stay so.
const char* kButtons[] = {"Canvas/Play", "Canvas/Darts", "Canvas/Exit", "Canvas/Privacy"};

// The main menu as it ships.
class Menu : public FlowTest {
 protected:
  // The frame time is set before the scene loads, so the entrance runs in steps of 0.1 s from its
  // first frame.
  void SetUp() override {
    FlowTest::SetUp();
    Time::fixedStep = 0.1f;
    ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  }
  Button& Play() { return *harness.Find<Button>("Canvas/Play"); }
  bool Shown(const std::string& path) { return harness.Find(path)->activeSelf(); }
  // Holds the key down over several frames, to show that a held key counts once, then gives the
  // release a frame of its own.
  void HoldBack(int frames) {
    InputFeed::SetBackKey(true);
    harness.Step(frames);
    InputFeed::SetBackKey(false);
    harness.Step();
  }
};

// The greeter walks in (1.5 s), the title slides in (1 s), the play button fades in (0.5 s) and
// only then pulses and takes clicks.
TEST_F(Menu, ThePlayButtonTakesClicksThreeSecondsAfterTheMenuStartsAndNotBefore) {
  harness.Step();  // the first frame: the entrance starts
  EXPECT_NEAR(Camera::main()->aspect(), 85.0f / 48, 1e-6);
  EXPECT_FALSE(harness.Find<Animator>("Greeter/Character")->enabled());
  // The entrance adds up as 15 frames of walking, 10 of the title and 5 of the fade. The checks
  // after 4 and 5 frames of the fade pin the moment to 2.9 s and 3 s.
  harness.Step(15);
  EXPECT_NEAR(harness.Find("Greeter/Character")->transform.position().x, 1, 1e-4) << "arrived after 1.5 s";
  EXPECT_TRUE(harness.Find<Animator>("Greeter/Character")->enabled()) << "and waves";
  harness.Step(10);
  EXPECT_NEAR(harness.Find("Title slot/Title")->transform.localPosition().x, 2.5f, 1e-4);
  harness.Step(4);
  EXPECT_FALSE(Play().interactable) << "2.9 s";
  EXPECT_FALSE(harness.Find<Animator>("Canvas/Play")->enabled());
  harness.Step();
  EXPECT_TRUE(Play().interactable) << "3 s";
  EXPECT_TRUE(harness.Find<Animator>("Canvas/Play")->enabled()) << "pulsing";
  EXPECT_EQ(harness.Find<Image>("Canvas/Play")->color.a, 1);
}

TEST_F(Menu, ThePrivacyPageOpenedDuringTheEntranceLetsItFinishBehindThePage) {
  // Half a second in, the greeter is still walking, so the page opens well before the play button
  // is ready.
  harness.Step(5);
  Click("Canvas/Privacy");
  EXPECT_TRUE(Shown("Canvas/Privacy page"));
  for (const char* hidden : {"Canvas/Play", "Canvas/Exit", "Canvas/Privacy"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  // With the 5 frames before and the 2 of the click this makes 4.7 s, past the 3 s entrance,
  // though the play button was hidden for most of it.
  harness.Step(40);
  Click("Canvas/Privacy page/Panel/Close");
  EXPECT_FALSE(Shown("Canvas/Privacy page"));
  EXPECT_TRUE(Shown("Canvas/Play"));
  EXPECT_TRUE(Play().interactable) << "the entrance ran on behind the page";
  EXPECT_FALSE(harness.Find<MainMenu>("Systems")->opened);
}

// Five held frames may log one press only. "No" then has to restore the four listed buttons
// without also showing the privacy page, which was closed before.
TEST_F(Menu, TheBackKeyOpensTheExitPopUpOnceAndNoPutsBackExactlyTheButtonsItHid) {
  harness.Step(40);
  HoldBack(5);
  EXPECT_EQ(Count("Exit Button Pressed"), 1);
  EXPECT_TRUE(Shown("Canvas/Exit pop-up"));
  EXPECT_TRUE(Shown("Canvas/Dark layer"));
  for (const char* button : kButtons) EXPECT_FALSE(Shown(button)) << button;
  Click("Canvas/Exit pop-up/No");
  EXPECT_FALSE(Shown("Canvas/Exit pop-up"));
  EXPECT_FALSE(Shown("Canvas/Dark layer"));
  for (const char* button : kButtons) EXPECT_TRUE(Shown(button)) << button;
  EXPECT_FALSE(Shown("Canvas/Privacy page")) << "not one of the listed buttons";
  EXPECT_FALSE(Application::isQuitRequested());
}

TEST_F(Menu, TheExitButtonOpensThePopUpAndYesQuits) {
  harness.Step(40);
  Click("Canvas/Exit");
  EXPECT_TRUE(Shown("Canvas/Exit pop-up"));
  Click("Canvas/Exit pop-up/Yes");
  EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(Menu, TheBackKeyIsIgnoredWhileThePrivacyPageIsOpen) {
  harness.Step(40);
  Click("Canvas/Privacy");
  HoldBack(3);
  EXPECT_EQ(Count("Exit Button Pressed"), 0);
  EXPECT_FALSE(Shown("Canvas/Exit pop-up"));
}

TEST_F(Menu, PlayClosesTheCurtainAndLeavesForTheStreetThroughTheLoadingScreen) {
  harness.Step();
  EXPECT_TRUE(harness.Find<Animator>("Splash canvas/Splash")->IsInState("openingAnimation"));
  // 3.5 s after the first frame, so the entrance is over and the click counts.
  harness.Step(35);
  Click("Canvas/Play");
  EXPECT_FALSE(Play().interactable) << "inert once clicked";
  EXPECT_FALSE(harness.Find<Animator>("Canvas/Play")->enabled());
  EXPECT_TRUE(harness.Find<Animator>("Splash canvas/Splash")->IsInState("closingAnimation"));
  // The wait runs from the frame of the release, the last one of Click, so 0.8 s at 0.1 s a frame
  // leaves 8 frames.
  EXPECT_EQ(StepUntilScene("LoadingScene", 20), 8) << "no fade in the menu, but the fader's 0.8 s";
  // Numbers count from 0, so 1 is "2. OutsideScene", the street.
  EXPECT_EQ(LoadingSceneStatics::SceneNumber, 1);
}

// The menu shows the advert banner along the top of the screen: every button of the menu and of
// what opens over it (the privacy page, the exit question, the grown-ups' prompts) lies below it.
TEST_F(Menu, EveryButtonLiesBelowTheAdvertBanner) {
  harness.Step();
  const Rect banner = TestAdvertView::BannerStrip(true);
  int buttons = 0;
  for (const char* root : {"Canvas", "Parental gate", "First return", "Second return"})
    for (Button* button : harness.Find(root)->GetComponentsInChildren<Button>(true)) {
      const Rect rect = RectTransform::ScreenRectOf(*button->gameObject());
      // Screen y grows upwards, so banner.y is the lower edge of the strip and a button's yMax its
      // upper edge. Touching edges are allowed.
      EXPECT_LE(rect.yMax(), banner.y) << button->gameObject()->path() << " reaches under the banner";
      ++buttons;
    }
  // Keeps the loop from passing by finding too few buttons to check.
  EXPECT_GE(buttons, 8);
}

// One background music at a time: the menu's stops the street's, and the street's the menu's.
TEST_F(Menu, OnlyOneBackgroundMusicPlaysAtATime) {
  harness.Step();
  // A Ref compares equal to null once its object is destroyed, which is how the later checks see
  // that the music ended.
  Ref<GameObject> menuMusic = MainMenu::bgMusic.get();
  ASSERT_TRUE(menuMusic);
  // The music object outlives a scene load, so the change of scene alone would not stop it; the
  // next scene's own music has to replace it.
  EXPECT_TRUE(menuMusic->survivesSceneLoads());
  EXPECT_TRUE(menuMusic->GetComponent<AudioSource>()->isPlaying());
  ASSERT_TRUE(harness.Load("2. OutsideScene"));
  harness.Step();
  EXPECT_EQ(menuMusic, nullptr) << "stopped as the street was made";
  Ref<GameObject> streetMusic = MainScene::BgMusic.get();
  ASSERT_TRUE(streetMusic);
  EXPECT_EQ(streetMusic->name, "Street music");
  ASSERT_TRUE(harness.Load("LoadingScene"));
  harness.Step();
  EXPECT_TRUE(streetMusic->GetComponent<AudioSource>()->isPlaying()) << "on through the loading screen";
  ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  harness.Step(2);
  EXPECT_EQ(streetMusic, nullptr);
  EXPECT_TRUE(MainMenu::bgMusic.get());
  // Counts looping sources only, so a short sound effect still playing does not disturb the
  // result.
  int playingLoops = 0;
  for (AudioSource* source : GameObject::FindObjectsOfType<AudioSource>())
    if (source->loop && source->isPlaying()) ++playingLoops;
  EXPECT_EQ(playingLoops, 1) << "the menu's music alone";
}
}  // namespace

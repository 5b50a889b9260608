/*
 * Plays the loading screen frame by frame and checks how its bar, label and bus move, when it asks
 * for its target and when it shows an advert. The requested scene number, the advert flag and the
 * advert count are static, so they outlive the scene that set them, and several tests depend on
 * that. Fixtures have to be served before the request that loads them. Progress is measured in
 * harness frames, and the count of one log line tells how often the target was asked for.
 */
#include "flow/LoadingScene.h"

#include <gmock/gmock.h>

#include "flow/FlowTest.h"
#include "platform/ads/CrossNetworkStandIn.h"

namespace {
// Count() compares whole lines, so this has to match the logged text dot for dot. It serves as the
// marker of one request for the target.
const char* kLoadingLine = ".....................Loading The Desired Scene.....................";

class LoadingScreen : public FlowTest {
 protected:
  // Scene number 3 leads to "4. Office Scene", as the numbers count from 0. Both scenes are served
  // here so that a test can override the office before it asks.
  void SetUp() override {
    FlowTest::SetUp();
    Serve("LoadingScene", LoadingFixture());
    Serve("4. Office Scene", PlayScene("4. Office Scene"));
  }
  // Looked up afresh on each call, because the component goes away with its scene. Don't keep the
  // reference across a step that may change scenes.
  LoadingScene& Screen() { return *harness.Find<LoadingScene>("Loading"); }
  float Fill() { return Screen().LoadingBar->fillAmount(); }
  const std::string& Label() { return Screen().percentageText->text; }
};

// At a frame time of 0.25 s the bar gains 0.15 a frame: 20 % is passed in the second frame, the
// bar is full after the seventh, and the target is asked for in the eighth, once.
TEST_F(LoadingScreen, FillsInTimeAndAsksForItsTargetOnceTheFrameAfterItIsFull) {
  // The bar gains frame time times 0.6: 0.25 * 0.6 = 0.15. Seven such frames would make 1.05,
  // which is held at 1.
  Time::fixedStep = 0.25f;
  ASSERT_TRUE(LoadingScene::LoadScene(3));
  // This frame only brings the loading screen up; the bar first moves in the next one.
  harness.Step();
  ASSERT_EQ(SceneManager::activeSceneName(), "LoadingScene");

  harness.Step();
  EXPECT_EQ(Screen().LoadingTime, 0.6f) << "whatever the scene said";
  EXPECT_NEAR(Fill(), 0.15f, 1e-5);
  EXPECT_FALSE(Screen().interstitialLoaded);
  EXPECT_EQ(Label(), "Loading: 15%");
  // The bus covers the 10 units from -5 to 5 in step with the bar, so 15 % puts it at -3.5 while
  // its y stays at 2.
  EXPECT_NEAR(harness.Find("Loading/Bus")->transform.localPosition().x, -5 + 0.15f * 10, 1e-4) << "rides with the bar";
  EXPECT_EQ(harness.Find("Loading/Bus")->transform.localPosition().y, 2);
  harness.Step();
  EXPECT_NEAR(Fill(), 0.3f, 1e-5);
  EXPECT_TRUE(Screen().interstitialLoaded);
  harness.Step(5);
  EXPECT_EQ(Fill(), 1);
  EXPECT_EQ(Label(), "Loading: 100%");
  // A full bar and barFilled are one frame apart: the flag is still down here, and the target is
  // asked for in the frame after.
  EXPECT_FALSE(Screen().barFilled);
  EXPECT_EQ(Count(kLoadingLine), 0);
  EXPECT_EQ(Fader().FadingDirection, -1);

  harness.Step();  // the eighth frame asks, and the office replaces the loading screen at its end
  EXPECT_EQ(Count(kLoadingLine), 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "4. Office Scene");
  EXPECT_EQ(Fader().a, 1) << "the office starts covered";
  harness.Step(10);
  EXPECT_EQ(Count(kLoadingLine), 1);
}

TEST_F(LoadingScreen, OnceFullItCoversTheScreenAndNeverReadsMoreThanAHundred) {
  Serve("4. Office Scene", "{ not a scene");  // the target fails to load: the bar stays full
  ASSERT_TRUE(LoadingScene::LoadScene(3));
  // 200 frames at 60 a second are 3.3 s, about twice what the bar needs, so a repeated request
  // would show up in the count.
  harness.Step(200);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene");
  EXPECT_TRUE(Screen().barFilled);
  EXPECT_EQ(Label(), "Loading: 100%");
  EXPECT_EQ(Fader().FadingDirection, 1);
  EXPECT_EQ(Fader().a, 1);
  EXPECT_EQ(Count(kLoadingLine), 1);
}

// The second loading screen is opened by name, so it takes its target from the static scene number
// left at 3 by the first request.
TEST_F(LoadingScreen, ALaterLoadingScreenWithoutARequestGoesToTheSameTargetAgain) {
  ASSERT_TRUE(LoadingScene::LoadScene(3));
  StepUntilScene("4. Office Scene");
  SceneManager::LoadScene("LoadingScene");
  harness.Step();
  EXPECT_NEAR(StepUntilScene("4. Office Scene"), 102, 1) << "1.7 s of bar at 60 frames a second, then one frame";
}

// Asking for a scene the content lacks leaves the child where they are, with the screen
// uncovered: never a loading screen that leads nowhere.
TEST_F(LoadingScreen, ARequestForASceneTheContentLacksStaysAndUncovers) {
  Unbuilt("3. ATM Scene");
  ASSERT_TRUE(harness.LoadJson(PlayScene("2. OutsideScene"), "2. OutsideScene"));
  // Begins with the fader covering, so that the direction of -1 at the end comes from the refused
  // requests.
  Fader().sceneLoaded(1);
  EXPECT_FALSE(LoadingScene::LoadScene(2));
  EXPECT_FALSE(LoadingScene::LoadScene(7));
  EXPECT_EQ(LoadingScene::SceneNumber, 0) << "the last target that was taken";
  // 60 frames make 1 s, longer than the 0.8 s fade, so the fader has settled at 0.
  harness.Step(60);
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_EQ(Fader().FadingDirection, -1);
  EXPECT_EQ(Fader().a, 0);
  EXPECT_TRUE(Debug::Contains("Scene 2 ('3. ATM Scene') is not in the content: staying in '2. OutsideScene'"));
  EXPECT_TRUE(Debug::Contains("Scene 7 is not in the content: staying in '2. OutsideScene'"));
}

// Opens the loading screen with a bad number already in place, past the check that LoadScene
// makes. 7 and -1 name no scene, and 2 names one taken off the build list.
class UnknownTarget : public LoadingScreen, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownTarget, ALoadingScreenOpenedByNameStaysUncoveredWithAFullBar) {
  Unbuilt("3. ATM Scene");  // 2: a scene of the catalogue that the content lacks
  LoadingScene::SceneNumber = GetParam();
  ASSERT_TRUE(harness.Load("LoadingScene"));
  harness.Step(200);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene");
  EXPECT_EQ(Label(), "Loading: 100%");
  EXPECT_EQ(Fader().a, 0) << "not a black screen";
  EXPECT_EQ(Count(kLoadingLine), 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, UnknownTarget, ::testing::Values(7, -1, 2));

class AdvertRotation : public FlowTest {};

// Vungle comes at places 5 and 10 of a cycle, Facebook at 1, 3, 7 and 9, Lumo at 2, 4, 6 and 8.
// The eleventh call starts over, so 15 calls give 3, 6 and 6.
TEST_F(AdvertRotation, GoesFacebookLumoFacebookLumoVungleInCyclesOfTen) {
  LoadingScene::showVideoAd = true;
  EXPECT_THAT(NetworksAsked(15, &LoadingScene::showRandomAd),
              ::testing::ElementsAre("Facebook", "Lumo", "Facebook", "Lumo", "Vungle", "Lumo", "Facebook", "Lumo",
                                     "Facebook", "Vungle", "Facebook", "Lumo", "Facebook", "Lumo", "Vungle"));
  EXPECT_FALSE(LoadingScene::showVideoAd);
  EXPECT_EQ(LoadingScene::AdCount, 15);
  EXPECT_EQ(Count(".....................Vungle Interstitial Showed....................."), 3);
  EXPECT_EQ(Count(".....................Facebook Interstitial Showed....................."), 6);
  EXPECT_EQ(Count(".....................Lumo Interstitial Showed....................."), 6);
}

TEST_F(AdvertRotation, TheLoadingScreenShowsOneInterstitialAsTheBarPassesAFifthWhenAsked) {
  Serve("LoadingScene", LoadingFixture());
  Serve("4. Office Scene", PlayScene("4. Office Scene"));
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  LoadingScene::showVideoAd = true;
  ASSERT_TRUE(LoadingScene::LoadScene(3));
  // The first of these frames brings the screen up, which leaves 19 that move the bar: 19 / 60 *
  // 0.6 = 0.19. The next frame reaches a fifth.
  harness.Step(20);  // 0.33 s: the bar is at 19 %
  EXPECT_TRUE(facade.calls().empty());
  harness.Step();
  EXPECT_THAT(facade.calls(), ::testing::ElementsAre("ShowInterstitial(FacebookAudienceNetwork, default)"));
  StepUntilScene("4. Office Scene");
  EXPECT_EQ(facade.calls().size(), 1u);
  EXPECT_EQ(LoadingScene::AdCount, 1);

  // The first visit used up the advert flag, so this one passes a fifth without moving the count.
  ASSERT_TRUE(LoadingScene::LoadScene(3));  // not asked this time
  StepUntilScene("4. Office Scene");
  EXPECT_EQ(LoadingScene::AdCount, 1);
}
}  // namespace

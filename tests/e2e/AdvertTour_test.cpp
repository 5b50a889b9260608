#include <gmock/gmock.h>

#include "flow/FlowTest.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider2D.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBanner = "Cross-network ads stand-in: ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)";
constexpr const char* kHideBanner = "Cross-network ads stand-in: HideBanner(FacebookAudienceNetwork, default)";
constexpr const char* kFacebook = "Cross-network ads stand-in: ShowInterstitial(FacebookAudienceNetwork, default)";
constexpr const char* kLumo = "Lumo stand-in: Show()";
constexpr const char* kVungle = "Vungle stand-in: PlayAd(local-standin-vungle-placement)";

// The adverts a child meets on a trip through the whole game: every request to show or hide one,
// in the order the networks were asked, with the loading screen's own advert lines between them.
// Every network has an advert to show.
class AdvertTour : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    LumoStandIn::Install().SetDefaultReady(true);
    VungleStandIn::Install().SetAvailable("local-standin-vungle-placement", true);
    CrossNetworkStandIn::Install().SetFill(true);
    Debug::ClearLines();
  }
  // What was asked of the networks since the last look. Several objects of a scene hide the
  // banner as it starts: a run of the same request reads as one, "(×n)" after it.
  std::vector<std::string> Asked() {
    std::vector<std::string> out;
    int run = 1;
    auto closeRun = [&] {
      if (run > 1) out.back() += " (x" + std::to_string(run) + ")";
      run = 1;
    };
    const std::vector<std::string>& lines = Debug::Lines();
    for (; looked < lines.size(); ++looked) {
      const std::string& line = lines[looked];
      bool request = line.find(" stand-in: Show") != std::string::npos || line.find(" stand-in: Hide") != std::string::npos ||
                     line.find(" stand-in: PlayAd") != std::string::npos || line.find("Interstitial Showed") != std::string::npos;
      if (!request) continue;
      if (!out.empty() && out.back() == line) {
        ++run;
        continue;
      }
      closeRun();
      out.push_back(line);
    }
    closeRun();
    return out;
  }
  // Plays on through the loading screen until `scene` is open, uncovered and takes presses
  // (the character bar's closing holds the camera for its first 0.8 s).
  void ArriveIn(const std::string& scene) {
    ASSERT_LT(StepUntilScene("LoadingScene"), 600);
    ASSERT_LT(StepUntilScene(scene), 600) << scene;
    for (int frames = 0; Fader().a > 0 && frames < 300; ++frames) harness.Step();
    harness.Step(60);
  }
  // Clicks the UI button and goes on to `scene`.
  void Go(const std::string& button, const std::string& scene) {
    Click(button);
    ArriveIn(scene);
  }
  // Taps the street's door at `door` with the camera at `cameraX`, and goes on to `scene`.
  void ThroughTheDoor(float cameraX, Vector2 door, const std::string& scene) {
    Camera::main()->transform().SetPosition({cameraX, 0, -10});
    ASSERT_TRUE(harness.PressWorld(door));
    harness.Release();
    ArriveIn(scene);
  }
  size_t looked = 0;
};

TEST_F(AdvertTour, EveryNetworkRequestOfATripThroughTheGame) {
  ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  harness.Step(200);
  EXPECT_THAT(Asked(), ElementsAre(kBanner)) << "the banner on the menu";

  // No advert on the way to play, and no banner in play: the street's camera, its three doors,
  // its back key and the car each hide it as the street starts.
  const std::string streetStarts = kHideBanner + std::string(" (x6)");
  Go("Canvas/Play", "2. OutsideScene");
  EXPECT_THAT(Asked(), ElementsAre(streetStarts));

  // Every visit to the bank asks Facebook for an interstitial as it starts, every visit to the
  // bathroom Vungle; the office and the car park ask nothing. Each room's camera and return
  // script hide the banner (the bank's sliding door too, the car park's car in place of a return).
  ThroughTheDoor(-7.1f, {-11.3f, -0.5f}, "3. ATM Scene");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner + std::string(" (x3)"), kFacebook));
  Go("Scene flow canvas/Return", "2. OutsideScene");
  EXPECT_THAT(Asked(), ElementsAre(streetStarts));
  ThroughTheDoor(0, {-3.3f, -0.5f}, "4. Office Scene");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner + std::string(" (x2)")));
  Go("Scene flow canvas/Return", "2. OutsideScene");
  EXPECT_THAT(Asked(), ElementsAre(streetStarts));
  ThroughTheDoor(0, {4.1f, -0.5f}, "5. Bathroom Scene");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner + std::string(" (x2)"), kVungle));
  Go("Scene flow canvas/Return", "2. OutsideScene");
  EXPECT_THAT(Asked(), ElementsAre(streetStarts));
  Vector3 opener = harness.Find<Collider2D>("Driving/Garage opener")->bounds().center;
  ThroughTheDoor(7.1f, {opener.x, opener.y}, "6. ParkingScene");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner + std::string(" (x2)")));
  // The back key goes straight back to the street, and the banner stays away.
  harness.Back();
  ASSERT_LT(StepUntilScene("2. OutsideScene"), 600);
  harness.Step(120);
  EXPECT_THAT(Asked(), ElementsAre(streetStarts));

  // Back on the menu the first time, the cross-promotion's place: with no promotion to show, an
  // interstitial instead.
  Go("Scene flow canvas/Home", "1. MainMenuScene");
  EXPECT_THAT(Asked(), ElementsAre(kLumo));

  Go("Canvas/Darts", "7. DartGame");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner));
  Go("Scene flow canvas/Home", "1. MainMenuScene");
  EXPECT_THAT(Asked(), IsEmpty()) << "the rate-us prompt's visit";

  // Home by the back key instead, the banner comes back as the key is pressed and stays on the
  // menu; the menu's own ad manager does not show a second one.
  harness.Step(60);
  Click("Second return/Rate us prompt/Rate panel/Later");
  harness.Step(200);
  Go("Canvas/Play", "2. OutsideScene");
  EXPECT_THAT(Asked(), ElementsAre(streetStarts));
  harness.Back();
  ArriveIn("1. MainMenuScene");
  EXPECT_THAT(Asked(), ElementsAre(kBanner));
}
}  // namespace

#include <gmock/gmock.h>

#include "flow/FlowTest.h"
#include "platform/core/Debug.h"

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
  // Clicks the UI button and plays on until `scene` has been open for a second.
  void Go(const std::string& button, const std::string& scene) {
    Click(button);
    ASSERT_LT(StepUntilScene("LoadingScene"), 600);
    ASSERT_LT(StepUntilScene(scene), 600) << scene;
    harness.Step(60);
  }
  size_t looked = 0;
};

TEST_F(AdvertTour, EveryNetworkRequestOfATripThroughTheGame) {
  ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  harness.Step(200);
  EXPECT_THAT(Asked(), ElementsAre(kBanner)) << "the banner on the menu";

  Go("Canvas/Play", "2. OutsideScene");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner + std::string(" (x5)"))) << "no advert on the way to play; no banner in play";

  // Back on the menu the first time, the cross-promotion's place: with no promotion to show, an
  // interstitial instead.
  Go("Scene flow canvas/Home", "1. MainMenuScene");
  EXPECT_THAT(Asked(), ElementsAre(kLumo));

  Go("Canvas/Darts", "7. DartGame");
  EXPECT_THAT(Asked(), ElementsAre(kHideBanner));
  Go("Scene flow canvas/Home", "1. MainMenuScene");
  EXPECT_THAT(Asked(), IsEmpty()) << "the rate-us prompt's visit";
}
}  // namespace

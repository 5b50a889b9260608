/*
 * Checks which ad networks are called, with what identifiers and in what order. Some tests load a
 * scene with an ad manager and step frames, because the manager starts the networks from the first
 * frame on; the others call the static show methods directly, with no manager in a scene.
 * Identifiers and the first-time flag are static, so they outlast the manager that set them. Each
 * network object records its own calls, and the shared log gives the order across networks.
 */
#include "monetisation/BrioAdsManager.h"

#include <gmock/gmock.h>

#include "monetisation/MonetisationTest.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kManagerScene = R"({"name": "Ads", "objects": [{"prefab": "Ad manager"}]})";

// The stand-ins' calls and the manager's own line, across networks, in the order they were made.
std::vector<std::string> NetworkLines() {
  std::vector<std::string> out;
  for (const std::string& line : Debug::Lines())
    if (line.find(" stand-in: ") != std::string::npos || line.starts_with("gameidf = ")) out.push_back(line);
  return out;
}

class AdManager : public MonetisationTest {
 protected:
  void SetUp() override {
    MonetisationTest::SetUp();
    Debug::ClearLines();
  }
};

TEST_F(AdManager, FirstManagerInitialisesEveryNetworkInOrderWithTheConfiguredIdentifiers) {
  ASSERT_TRUE(harness.LoadJson(kManagerScene));
  EXPECT_THAT(NetworkLines(), IsEmpty()) << "nothing before the first frame";
  harness.Step();

  EXPECT_TRUE(BrioAdsManager::FirstTimeFlag);
  EXPECT_EQ(BrioAdsManager::appURL, "com.playtown.game");
  EXPECT_THAT(NetworkLines(),
              ElementsAre("Lumo stand-in: IsSupported() = true", "Lumo stand-in: Initialize(local-standin-lumo-game, false)",
                          "gameidf = local-standin-vungle-app", "Vungle stand-in: Init(local-standin-vungle-app)",
                          "Vungle stand-in: LoadAd(local-standin-vungle-placement)",
                          "Cross-network ads stand-in: ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)",
                          "Cross-network ads stand-in: LoadInterstitial(FacebookAudienceNetwork, default)"));
  EXPECT_EQ(analytics->initialisations, 1);
}

TEST_F(AdManager, IdentifiersSetInTheSceneWinAndUnsupportedLumoIsLeftAlone) {
  lumo->SetSupported(false);
  // The scene sets only the Vungle application and the package; the Lumo and placement identifiers
  // are left out and keep their configured values.
  ASSERT_TRUE(harness.LoadJson(R"({"name": "Ads", "objects": [{"prefab": "Ad manager", "components": [
      {"type": "BrioAdsManager", "PSVungleAd": "scene-vungle", "GooglePackage": "com.example.scene"}]}]})"));
  harness.Step();
  EXPECT_EQ(BrioAdsManager::lumoAdsID, "local-standin-lumo-game");
  EXPECT_EQ(BrioAdsManager::vungleAppID, "scene-vungle");
  EXPECT_EQ(BrioAdsManager::vunglePlacementID, "local-standin-vungle-placement");
  EXPECT_EQ(BrioAdsManager::appURL, "com.example.scene");
  EXPECT_THAT(lumo->calls(), ElementsAre("IsSupported() = false"));
  EXPECT_TRUE(Debug::Contains("gameidf = scene-vungle"));
}

TEST_F(AdManager, ASecondManagerLeavesIdentifiersAndNetworksAloneAndShowsNoSecondBanner) {
  ASSERT_TRUE(harness.LoadJson(kManagerScene));
  harness.Step();
  // The count after the first manager is the baseline: if it has not grown three frames into the
  // second scene, the second manager called no network.
  const size_t calls = NetworkLines().size();
  ASSERT_TRUE(harness.LoadJson(R"({"name": "Ads", "objects": [{"prefab": "Ad manager", "components": [
      {"type": "BrioAdsManager", "PSLumoID": "other", "PSVungleAd": "other", "PSPlacementID": "other"}]}]})"));
  harness.Step(3);
  EXPECT_EQ(NetworkLines().size(), calls);
  EXPECT_EQ(BrioAdsManager::lumoAdsID, "local-standin-lumo-game");
  EXPECT_EQ(BrioAdsManager::vunglePlacementID, "local-standin-vungle-placement");
  EXPECT_EQ(analytics->initialisations, 1);
}

// One row of the fallback table: what Lumo has ready, then the exact calls expected of Lumo and of
// the facade.
struct Readiness {
  const char* name;
  bool defaultReady;
  bool videoReady;
  std::vector<std::string> lumoCalls;
  std::vector<std::string> facadeCalls;
};

class LumoFallback : public AdManager, public ::testing::WithParamInterface<Readiness> {};

TEST_P(LumoFallback, AsksTheFirstReadyPlacementElseFacebookOnce) {
  const Readiness& r = GetParam();
  lumo->SetDefaultReady(r.defaultReady);
  lumo->SetReady("video", r.videoReady);
  // The default placement is asked first and "video" second; the first ready one is shown and the
  // asking stops. With neither ready, one interstitial is requested from Facebook through the
  // facade.
  BrioAdsManager::ShowLumoAd();
  EXPECT_EQ(lumo->calls(), r.lumoCalls);
  EXPECT_EQ(facade->calls(), r.facadeCalls);
}

// DefaultReady has both placements ready, to show that "video" is then not even asked. The row
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Placements, LumoFallback,
    ::testing::Values(Readiness{"DefaultReady", true, true, {"IsReady() = true", "Show()"}, {}},
                      Readiness{"OnlyVideoReady", false, true, {"IsReady() = false", "IsReady(video) = true", "Show(video)"}, {}},
                      Readiness{"NoneReady", false, false, {"IsReady() = false", "IsReady(video) = false"},
                                {"ShowInterstitial(FacebookAudienceNetwork, default)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManager, VunglePlaysOnlyWhatIsAvailableAndAsksNothingElse) {
  BrioAdsManager::vunglePlacementID = "placement";
  // Unlike ShowLumoAd, this has no fallback: with the placement unavailable, the question is the
  // only call made.
  BrioAdsManager::showvungleAds();
  EXPECT_THAT(vungle->calls(), ElementsAre("IsAdvertAvailable(placement) = false"));
  EXPECT_THAT(facade->calls(), IsEmpty());
  EXPECT_THAT(lumo->calls(), IsEmpty());

  vungle->SetAvailable("placement", true);
  BrioAdsManager::showvungleAds();
  EXPECT_THAT(vungle->calls(), ElementsAre("IsAdvertAvailable(placement) = false", "IsAdvertAvailable(placement) = true",
                                           "PlayAd(placement)"));
}

// The interstitial rotation of the navigation buttons and the loading screen: call n asks Vungle
// when n is a multiple of 5, Facebook when odd, Lumo when even.
int CountOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TEST_F(AdManager, TenCallsOfTheRotationReachTheNetworksAsCounted) {
  BrioAdsManager::vunglePlacementID = "placement";
  vungle->SetAvailable("placement", true);
  auto rotate = [](int n) {
    // Multiples of 5 are tested first, so 5 goes to Vungle although it is odd and 10 although it
    // is even.
    if (n % 5 == 0) BrioAdsManager::showvungleAds();
    else if (n % 2 == 1) BrioAdsManager::showfb();
    else BrioAdsManager::ShowLumoAd();
  };
  lumo->SetReady("video", true);
  for (int n = 1; n <= 10; ++n) rotate(n);
  // Vungle gets 5 and 10, Facebook 1, 3, 7 and 9, Lumo 2, 4, 6 and 8.
  EXPECT_EQ(CountOf(vungle->calls(), "PlayAd(placement)"), 2);
  EXPECT_EQ(CountOf(facade->calls(), "ShowInterstitial(FacebookAudienceNetwork, default)"), 4);
  EXPECT_EQ(CountOf(lumo->calls(), "Show(video)"), 4);

  // With Lumo empty its turns fall through to Facebook: eight Facebook requests in ten.
  lumo->SetReady("video", false);
  for (int n = 11; n <= 20; ++n) rotate(n);
  // The lists keep growing, so these are totals over twenty calls: Vungle adds 15 and 20, Facebook
  // adds its own four odd turns and Lumo's four, 4 + 8 = 12, and Lumo stays at 4.
  EXPECT_EQ(CountOf(vungle->calls(), "PlayAd(placement)"), 4);
  EXPECT_EQ(CountOf(facade->calls(), "ShowInterstitial(FacebookAudienceNetwork, default)"), 12);
  EXPECT_EQ(CountOf(lumo->calls(), "Show(video)"), 4);
}

TEST_F(AdManager, BannerIsShownAtTheTopAndHiddenForTheDefaultPlacement) {
  BrioAdsManager::ShowBannerAd();
  BrioAdsManager::HideBannerAd();
  EXPECT_THAT(facade->calls(), ElementsAre("ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)",
                                           "HideBanner(FacebookAudienceNetwork, default)"));
}
}  // namespace

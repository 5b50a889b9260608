#include "monetisation/BrioAdsManager.h"

#include <gmock/gmock.h>

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/ads/LumoStandIn.h"
#include "platform/ads/VungleStandIn.h"
#include "platform/core/EngineTest.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BrioAdsManagerTest : public EngineTest {};

TEST_F(BrioAdsManagerTest, BannerIsShownAtTheTopAndHiddenForTheDefaultPlacement) {
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  BrioAdsManager::ShowBannerAd();
  BrioAdsManager::HideBannerAd();
  EXPECT_THAT(facade.calls(), ElementsAre("ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)",
                                          "HideBanner(FacebookAudienceNetwork, default)"));
}

TEST_F(BrioAdsManagerTest, LumoFallsBackToItsVideoPlacementThenToFacebook) {
  LumoStandIn& lumo = LumoStandIn::Install();
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();

  BrioAdsManager::ShowLumoAd();
  EXPECT_THAT(facade.calls(), ElementsAre("ShowInterstitial(FacebookAudienceNetwork, default)"));

  lumo.SetReady("video", true);
  BrioAdsManager::ShowLumoAd();
  lumo.SetDefaultReady(true);
  BrioAdsManager::ShowLumoAd();
  EXPECT_THAT(lumo.calls(), ElementsAre("IsReady() = false", "IsReady(video) = false",  //
                                        "IsReady() = false", "IsReady(video) = true", "Show(video)",
                                        "IsReady() = true", "Show()"));
  EXPECT_EQ(facade.calls().size(), 1u);
}

TEST_F(BrioAdsManagerTest, VungleShowsOnlyWhatIsLoadedAndAsksForNothingElse) {
  VungleStandIn& vungle = VungleStandIn::Install();
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  BrioAdsManager::vunglePlacementID = "PLACEMENT";

  BrioAdsManager::showvungleAds();
  EXPECT_THAT(vungle.calls(), ElementsAre("IsAdvertAvailable(PLACEMENT) = false"));
  EXPECT_THAT(facade.calls(), IsEmpty());

  vungle.SetAvailable("PLACEMENT", true);
  BrioAdsManager::showvungleAds();
  EXPECT_THAT(vungle.calls(), ElementsAre("IsAdvertAvailable(PLACEMENT) = false",
                                          "IsAdvertAvailable(PLACEMENT) = true", "PlayAd(PLACEMENT)"));
}
}  // namespace

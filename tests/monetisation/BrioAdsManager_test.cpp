#include "monetisation/BrioAdsManager.h"

#include <gmock/gmock.h>

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/core/EngineTest.h"

namespace {
using ::testing::ElementsAre;

class BrioAdsManagerTest : public EngineTest {};

TEST_F(BrioAdsManagerTest, BannerIsShownAtTheTopAndHiddenForTheDefaultPlacement) {
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  BrioAdsManager::ShowBannerAd();
  BrioAdsManager::HideBannerAd();
  EXPECT_THAT(facade.calls(), ElementsAre("ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)",
                                          "HideBanner(FacebookAudienceNetwork, default)"));
}
}  // namespace

#include "platform/ads/CrossNetworkStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"

namespace {
using ::testing::ElementsAre;

TEST(CrossNetworkStandIn, RecordsCallsInOrder) {
  ProcessState::ResetAll();
  Debug::SetEcho(false);
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();

  CrossNetworkAds& ads = CrossNetworkAds::Current();
  const auto network = AdNetwork::FacebookAudienceNetwork;
  ads.ShowBanner(network, BannerPosition::Top, BannerSize::SmartBanner);
  ads.LoadInterstitial(network, CrossNetworkAds::kDefaultPlacement);
  ads.ShowInterstitial(network, CrossNetworkAds::kDefaultPlacement);
  ads.HideBanner(network, CrossNetworkAds::kDefaultPlacement);

  EXPECT_THAT(facade.calls(), ElementsAre("ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)",
                                          "LoadInterstitial(FacebookAudienceNetwork, default)",
                                          "ShowInterstitial(FacebookAudienceNetwork, default)",
                                          "HideBanner(FacebookAudienceNetwork, default)"));
  EXPECT_TRUE(Debug::Contains("Cross-network ads stand-in: HideBanner(FacebookAudienceNetwork, default)"));

  ProcessState::ResetAll();
  // The reference cast throws if the current object is of another type, so this also checks what
  // is in place after the reset.
  EXPECT_TRUE(dynamic_cast<CrossNetworkStandIn&>(CrossNetworkAds::Current()).calls().empty());
}
}  // namespace

#include "monetisation/BrioAdsManager.h"

#include "platform/ads/CrossNetworkAds.h"
#include "platform/ads/LumoAds.h"
#include "platform/ads/VungleAds.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(BrioAdsManager);

void BrioAdsManager::Fields(FieldList<BrioAdsManager>&) {}

void BrioAdsManager::showvungleAds() {
  VungleAds& vungle = VungleAds::Current();
  if (vungle.IsAdvertAvailable(vunglePlacementID)) vungle.PlayAd(vunglePlacementID);
}

void BrioAdsManager::ShowLumoAd() {
  LumoAds& lumo = LumoAds::Current();
  if (lumo.IsReady()) lumo.Show();
  else if (lumo.IsReady("video")) lumo.Show("video");
  else showfb();
}

void BrioAdsManager::showfb() {
  CrossNetworkAds::Current().ShowInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
}

void BrioAdsManager::ShowBannerAd() {
  CrossNetworkAds::Current().ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top,
                                        BannerSize::SmartBanner);
}

void BrioAdsManager::HideBannerAd() {
  CrossNetworkAds::Current().HideBanner(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
}

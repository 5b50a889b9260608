#include "monetisation/BrioAdsManager.h"

#include "platform/ads/CrossNetworkAds.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(BrioAdsManager);

void BrioAdsManager::Fields(FieldList<BrioAdsManager>&) {}

void BrioAdsManager::ShowBannerAd() {
  CrossNetworkAds::Current().ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top,
                                        BannerSize::SmartBanner);
}

void BrioAdsManager::HideBannerAd() {
  CrossNetworkAds::Current().HideBanner(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
}

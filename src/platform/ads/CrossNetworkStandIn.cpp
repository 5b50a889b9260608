#include "platform/ads/CrossNetworkStandIn.h"

namespace {
const char* Name(AdNetwork) { return "FacebookAudienceNetwork"; }

const char* Name(BannerPosition position) { return position == BannerPosition::Top ? "Top" : "Bottom"; }

const char* Name(BannerSize) { return "SmartBanner"; }
}  // namespace

CrossNetworkStandIn& CrossNetworkStandIn::Install() {
  auto standIn = std::make_unique<CrossNetworkStandIn>();
  CrossNetworkStandIn& installed = *standIn;
  SetCurrent(std::move(standIn));
  return installed;
}

void CrossNetworkStandIn::LoadInterstitial(AdNetwork network, const std::string& placement) {
  recorder.Record("LoadInterstitial", {Name(network), placement});
}

void CrossNetworkStandIn::ShowInterstitial(AdNetwork network, const std::string& placement) {
  recorder.Record("ShowInterstitial", {Name(network), placement});
}

void CrossNetworkStandIn::ShowBanner(AdNetwork network, BannerPosition position, BannerSize size) {
  recorder.Record("ShowBanner", {Name(network), Name(position), Name(size)});
}

void CrossNetworkStandIn::HideBanner(AdNetwork network, const std::string& placement) {
  recorder.Record("HideBanner", {Name(network), placement});
}

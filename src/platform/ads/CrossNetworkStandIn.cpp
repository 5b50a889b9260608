/*
 * Writes each facade call to the recorder first, then decides whether a test advert appears. A
 * load made while the fill flag is on sets interstitialLoaded, and showing reads that flag without
 * clearing it, so one filled load also covers later shows. Banners need no load and go by the fill
 * flag at the moment of the call.
 */
#include "platform/ads/CrossNetworkStandIn.h"

#include "platform/ads/TestAdverts.h"
#include "platform/net/ServiceSettings.h"

namespace {
const char* Name(AdNetwork) { return "FacebookAudienceNetwork"; }

constexpr const char* kNetwork = "Facebook Audience Network";

const char* Name(BannerPosition position) { return position == BannerPosition::Top ? "Top" : "Bottom"; }

const char* Name(BannerSize) { return "SmartBanner"; }
}  // namespace

CrossNetworkStandIn::CrossNetworkStandIn() : fill(ServiceSettings::Current().facebookFill) {}

CrossNetworkStandIn& CrossNetworkStandIn::Install() {
  auto standIn = std::make_unique<CrossNetworkStandIn>();
  // Taken before the move, which leaves standIn null; the reference holds only while this object
  // stays the current implementation.
  CrossNetworkStandIn& installed = *standIn;
  SetCurrent(std::move(standIn));
  return installed;
}

void CrossNetworkStandIn::SetFill(bool fills) { fill = fills; }

void CrossNetworkStandIn::LoadInterstitial(AdNetwork network, const std::string& placement) {
  recorder.Record("LoadInterstitial", {Name(network), placement});
  if (fill) interstitialLoaded = true;
}

void CrossNetworkStandIn::ShowInterstitial(AdNetwork network, const std::string& placement) {
  recorder.Record("ShowInterstitial", {Name(network), placement});
  if (interstitialLoaded) TestAdverts::ShowInterstitial({kNetwork, "interstitial, placement " + placement});
}

void CrossNetworkStandIn::ShowBanner(AdNetwork network, BannerPosition position, BannerSize size) {
  recorder.Record("ShowBanner", {Name(network), Name(position), Name(size)});
  if (fill) TestAdverts::ShowBanner({{kNetwork, "smart banner"}, position == BannerPosition::Top});
}

void CrossNetworkStandIn::HideBanner(AdNetwork network, const std::string& placement) {
  recorder.Record("HideBanner", {Name(network), placement});
  TestAdverts::HideBanner();
}

#pragma once
#include "platform/ads/CrossNetworkAds.h"
#include "platform/analytics/CallRecorder.h"

// Shows nothing: records each call, e.g. "ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)".
class CrossNetworkStandIn : public CrossNetworkAds {
 public:
  // Makes a fresh stand-in the current implementation and returns it.
  static CrossNetworkStandIn& Install();

  void LoadInterstitial(AdNetwork network, const std::string& placement) override;
  void ShowInterstitial(AdNetwork network, const std::string& placement) override;
  void ShowBanner(AdNetwork network, BannerPosition position, BannerSize size) override;
  void HideBanner(AdNetwork network, const std::string& placement) override;

  const std::vector<std::string>& calls() const { return recorder.calls(); }

 private:
  CallRecorder recorder{"Cross-network ads"};
};

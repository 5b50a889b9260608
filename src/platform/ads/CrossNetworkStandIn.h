#pragma once
#include "platform/ads/CrossNetworkAds.h"
#include "platform/analytics/CallRecorder.h"

// The facade in test mode: records each call, e.g. "ShowBanner(FacebookAudienceNetwork, Top,
// SmartBanner)". When the network fills (testAdverts.facebookFill, until told otherwise) a loaded
// interstitial shows as a test advert (TestAdverts), after which the facade loads the next one by
// itself, and a shown banner appears as the test strip at the top until hidden.
class CrossNetworkStandIn : public CrossNetworkAds {
 public:
  CrossNetworkStandIn();
  // Makes a fresh stand-in the current implementation and returns it.
  static CrossNetworkStandIn& Install();

  void LoadInterstitial(AdNetwork network, const std::string& placement) override;
  void ShowInterstitial(AdNetwork network, const std::string& placement) override;
  void ShowBanner(AdNetwork network, BannerPosition position, BannerSize size) override;
  void HideBanner(AdNetwork network, const std::string& placement) override;

  void SetFill(bool fills);

  const std::vector<std::string>& calls() const { return recorder.calls(); }

 private:
  CallRecorder recorder{"Cross-network ads"};
  bool fill;
  bool interstitialLoaded = false;
};

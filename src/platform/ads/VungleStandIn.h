#pragma once
#include <set>

#include "platform/ads/VungleAds.h"
#include "platform/analytics/CallRecorder.h"

// The network in test mode: records each call, e.g. "LoadAd(PLACEMENT)"; a loaded placement
// becomes available when the network fills (testAdverts.vungleFill, until told otherwise), and an
// available one plays as a test advert (TestAdverts) and stays available, as the network caches
// the next one. SetAvailable answers for a placement directly.
class VungleStandIn : public VungleAds {
 public:
  VungleStandIn();
  // Makes a fresh stand-in the current implementation and returns it.
  static VungleStandIn& Install();

  void SetAvailable(const std::string& placementId, bool available);
  void SetFill(bool fills);

  void Init(const std::string& appId) override;
  void LoadAd(const std::string& placementId) override;
  bool IsAdvertAvailable(const std::string& placementId) override;
  void PlayAd(const std::string& placementId) override;

  const std::vector<std::string>& calls() const { return recorder.calls(); }

 private:
  CallRecorder recorder{"Vungle"};
  std::set<std::string> availablePlacements;
  bool fill;
};

#pragma once
#include <set>

#include "platform/ads/VungleAds.h"
#include "platform/analytics/CallRecorder.h"

// Plays nothing: records each call, e.g. "LoadAd(PLACEMENT)", and answers availability as told
// (loading alone makes nothing available). No placement is available until told otherwise.
class VungleStandIn : public VungleAds {
 public:
  // Makes a fresh stand-in the current implementation and returns it.
  static VungleStandIn& Install();

  void SetAvailable(const std::string& placementId, bool available);

  void Init(const std::string& appId) override;
  void LoadAd(const std::string& placementId) override;
  bool IsAdvertAvailable(const std::string& placementId) override;
  void PlayAd(const std::string& placementId) override;

  const std::vector<std::string>& calls() const { return recorder.calls(); }

 private:
  CallRecorder recorder{"Vungle"};
  std::set<std::string> availablePlacements;
};

#pragma once
#include <set>

#include "platform/ads/LumoAds.h"
#include "platform/analytics/CallRecorder.h"

// The network in test mode: records each call, e.g. "Show(video)", answers support and readiness
// as the service settings say (testAdverts.lumoSupported, testAdverts.lumoReady) until told
// otherwise, and shows a ready placement as a test advert (TestAdverts).
class LumoStandIn : public LumoAds {
 public:
  LumoStandIn();
  // Makes a fresh stand-in the current implementation and returns it.
  static LumoStandIn& Install();

  void SetSupported(bool supported);
  void SetDefaultReady(bool ready);
  void SetReady(const std::string& placementId, bool ready);

  bool IsSupported() override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady() override;
  bool IsReady(const std::string& placementId) override;
  void Show() override;
  void Show(const std::string& placementId) override;

  const std::vector<std::string>& calls() const { return recorder.calls(); }

 private:
  CallRecorder recorder{"Lumo"};
  bool supported;
  bool defaultReady = false;
  std::set<std::string> readyPlacements;
};

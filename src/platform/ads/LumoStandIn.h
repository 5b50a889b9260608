#pragma once
#include <set>

#include "platform/ads/LumoAds.h"
#include "platform/analytics/CallRecorder.h"

// Shows nothing: records each call, e.g. "Show(video)", and answers readiness as told.
// Supported, and no placement ready, until told otherwise.
class LumoStandIn : public LumoAds {
 public:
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
  bool supported = true;
  bool defaultReady = false;
  std::set<std::string> readyPlacements;
};

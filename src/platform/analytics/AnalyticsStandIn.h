#pragma once
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/CallRecorder.h"

// Sends nothing: records each call, e.g. "NewProgressionEvent(Start, GamePlay, Level, 3)".
class AnalyticsStandIn : public AnalyticsSdk {
 public:
  // Makes a fresh stand-in the current implementation and returns it.
  static AnalyticsStandIn& Install();

  void Initialize() override;
  void NewDesignEvent(const std::string& eventId) override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, int score) override;

  const std::vector<std::string>& calls() const { return recorder.calls(); }

 private:
  CallRecorder recorder{"Analytics"};
};

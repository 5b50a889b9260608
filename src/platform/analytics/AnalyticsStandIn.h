#pragma once
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/CallRecorder.h"

// Sends nothing: records each call, e.g. "NewProgressionEvent(Start, GamePlay, Level, 3)", and
// appends it as one JSON object a line to analytics.jsonl in the data folder, for a person to read:
//   {"time":"2026-12-24T09:30:00Z","event":"design","id":"Image is Loaded:Image is Loaded:1"}
//   {"time":"...","event":"progression","status":"Start","progression01":"GamePlay","progression02":"Level","score":3}
//   {"time":"...","event":"initialize"}
// A file that cannot be written is logged once; the calls are still recorded.
class AnalyticsStandIn : public AnalyticsSdk {
 public:
  // Makes a fresh stand-in the current implementation and returns it.
  static AnalyticsStandIn& Install();

  void Initialize() override;
  void NewDesignEvent(const std::string& eventId) override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, int score) override;

  const std::vector<std::string>& calls() const { return recorder.calls(); }

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  CallRecorder recorder{"Analytics"};
  bool writeFailed = false;
};

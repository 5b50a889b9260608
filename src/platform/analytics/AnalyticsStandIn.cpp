#include "platform/analytics/AnalyticsStandIn.h"

namespace {
const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "?";
}
}  // namespace

AnalyticsStandIn& AnalyticsStandIn::Install() {
  auto standIn = std::make_unique<AnalyticsStandIn>();
  AnalyticsStandIn& installed = *standIn;
  SetCurrent(std::move(standIn));
  return installed;
}

void AnalyticsStandIn::Initialize() { recorder.Record("Initialize"); }

void AnalyticsStandIn::NewDesignEvent(const std::string& eventId) { recorder.Record("NewDesignEvent", {eventId}); }

void AnalyticsStandIn::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, int score) {
  recorder.Record("NewProgressionEvent", {StatusName(status), progression01, progression02, std::to_string(score)});
}

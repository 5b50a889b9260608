#include "platform/analytics/AnalyticsSdk.h"

#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/core/ProcessResets.h"

namespace {
std::unique_ptr<AnalyticsSdk> current;

ProcessResets::Registration reset([] { current.reset(); });
}  // namespace

AnalyticsSdk& AnalyticsSdk::Current() {
  if (!current) current = std::make_unique<AnalyticsStandIn>();
  return *current;
}

void AnalyticsSdk::SetCurrent(std::unique_ptr<AnalyticsSdk> implementation) { current = std::move(implementation); }

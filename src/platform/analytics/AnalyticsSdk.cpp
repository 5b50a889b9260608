#include "platform/analytics/AnalyticsSdk.h"

#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/core/ServiceSlot.h"

namespace {
ServiceSlot<AnalyticsSdk, AnalyticsStandIn> service;
}  // namespace

AnalyticsSdk& AnalyticsSdk::Current() { return service.Current(); }

void AnalyticsSdk::SetCurrent(std::unique_ptr<AnalyticsSdk> implementation) { service.Set(std::move(implementation)); }

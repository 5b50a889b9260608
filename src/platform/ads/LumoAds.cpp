/*
 * Current and SetCurrent share one file-local slot, which owns the implementation handed over by
 * the caller.
 */
#include "platform/ads/LumoAds.h"

#include "platform/ads/LumoStandIn.h"
#include "platform/core/ServiceSlot.h"

namespace {
ServiceSlot<LumoAds, LumoStandIn> service;
}  // namespace

LumoAds& LumoAds::Current() { return service.Current(); }

void LumoAds::SetCurrent(std::unique_ptr<LumoAds> implementation) { service.Set(std::move(implementation)); }

/*
 * Both functions go through one file-local slot, so an implementation handed to SetCurrent is the
 * one later Current calls return.
 */
#include "platform/ads/CrossNetworkAds.h"

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/core/ServiceSlot.h"

namespace {
ServiceSlot<CrossNetworkAds, CrossNetworkStandIn> service;
}  // namespace

CrossNetworkAds& CrossNetworkAds::Current() { return service.Current(); }

void CrossNetworkAds::SetCurrent(std::unique_ptr<CrossNetworkAds> implementation) { service.Set(std::move(implementation)); }

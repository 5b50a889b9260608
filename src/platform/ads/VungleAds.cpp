/*
 * One file-local slot stands behind both functions, so setting an implementation changes what
 * Current returns from then on.
 */
#include "platform/ads/VungleAds.h"

#include "platform/ads/VungleStandIn.h"
#include "platform/core/ServiceSlot.h"

namespace {
ServiceSlot<VungleAds, VungleStandIn> service;
}  // namespace

VungleAds& VungleAds::Current() { return service.Current(); }

void VungleAds::SetCurrent(std::unique_ptr<VungleAds> implementation) { service.Set(std::move(implementation)); }

#include "platform/ads/VungleAds.h"

#include "platform/ads/VungleStandIn.h"
#include "platform/core/ProcessResets.h"

namespace {
std::unique_ptr<VungleAds> current;

ProcessResets::Registration reset([] { current.reset(); });
}  // namespace

VungleAds& VungleAds::Current() {
  if (!current) current = std::make_unique<VungleStandIn>();
  return *current;
}

void VungleAds::SetCurrent(std::unique_ptr<VungleAds> implementation) { current = std::move(implementation); }

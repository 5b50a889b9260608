#include "platform/ads/CrossNetworkAds.h"

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/core/ProcessResets.h"

namespace {
std::unique_ptr<CrossNetworkAds> current;

ProcessResets::Registration reset([] { current.reset(); });
}  // namespace

CrossNetworkAds& CrossNetworkAds::Current() {
  if (!current) current = std::make_unique<CrossNetworkStandIn>();
  return *current;
}

void CrossNetworkAds::SetCurrent(std::unique_ptr<CrossNetworkAds> implementation) {
  current = std::move(implementation);
}

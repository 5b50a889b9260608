#include "platform/ads/LumoAds.h"

#include "platform/ads/LumoStandIn.h"
#include "platform/core/ProcessResets.h"

namespace {
std::unique_ptr<LumoAds> current;

ProcessResets::Registration reset([] { current.reset(); });
}  // namespace

LumoAds& LumoAds::Current() {
  if (!current) current = std::make_unique<LumoStandIn>();
  return *current;
}

void LumoAds::SetCurrent(std::unique_ptr<LumoAds> implementation) { current = std::move(implementation); }

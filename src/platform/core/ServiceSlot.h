#pragma once
#include <memory>

#include "platform/core/ProcessValue.h"

// Where a platform service's implementation is kept (an SDK, the sound device): a fresh `Default`
// (the local stand-in) until another one is set, and again after every process reset.
//   namespace { ServiceSlot<VungleAds, VungleStandIn> service; }
//   VungleAds& VungleAds::Current() { return service.Current(); }
template <class Interface, class Default>
class ServiceSlot {
 public:
  Interface& Current() {
    if (!implementation_) implementation_ = std::make_unique<Default>();
    return *implementation_;
  }
  // nullptr: back to a fresh Default at the next use.
  void Set(std::unique_ptr<Interface> implementation) { implementation_ = std::move(implementation); }

 private:
  ProcessValue<std::unique_ptr<Interface>> implementation_;
};

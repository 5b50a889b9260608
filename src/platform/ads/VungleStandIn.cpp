/*
 * Records each call, then works on a set of available placements. LoadAd adds to the set while the
 * fill flag is on, SetAvailable changes it directly, and PlayAd shows an advert only for a
 * placement found in it. Init only records, so loading does not depend on it.
 */
#include "platform/ads/VungleStandIn.h"

#include "platform/ads/TestAdverts.h"
#include "platform/net/ServiceSettings.h"

VungleStandIn::VungleStandIn() : fill(ServiceSettings::Current().vungleFill) {}

VungleStandIn& VungleStandIn::Install() {
  auto standIn = std::make_unique<VungleStandIn>();
  // Bound before ownership moves to the slot; it dangles once another implementation takes this
  // one's place.
  VungleStandIn& installed = *standIn;
  SetCurrent(std::move(standIn));
  return installed;
}

void VungleStandIn::SetAvailable(const std::string& placementId, bool available) {
  if (available)
    availablePlacements.insert(placementId);
  else
    availablePlacements.erase(placementId);
}

void VungleStandIn::SetFill(bool fills) { fill = fills; }

void VungleStandIn::Init(const std::string& appId) { recorder.Record("Init", {appId}); }

void VungleStandIn::LoadAd(const std::string& placementId) {
  recorder.Record("LoadAd", {placementId});
  // Turning fill off later leaves placements already in the set available.
  if (fill) availablePlacements.insert(placementId);
}

bool VungleStandIn::IsAdvertAvailable(const std::string& placementId) {
  return recorder.RecordQuery("IsAdvertAvailable", {placementId}, availablePlacements.contains(placementId));
}

void VungleStandIn::PlayAd(const std::string& placementId) {
  recorder.Record("PlayAd", {placementId});
  if (availablePlacements.contains(placementId))
    TestAdverts::ShowInterstitial({"Vungle", "interstitial, placement " + placementId});
}

/*
 * Answers readiness from two separate stores, a flag for the default placement and a set for named
 * ones, both filled from the service settings at construction. Calls are recorded before anything
 * is shown, and showing a placement that is not ready leaves only the record. Showing does not use
 * up readiness, and Initialize only records, so the other calls work without it.
 */
#include "platform/ads/LumoStandIn.h"

#include "platform/ads/TestAdverts.h"
#include "platform/net/ServiceSettings.h"

namespace {
constexpr const char* kNetwork = "Lumo";
constexpr const char* kDefaultPlacement = "default";
}  // namespace

LumoStandIn::LumoStandIn() : supported(ServiceSettings::Current().lumoSupported) {
  for (const std::string& placement : ServiceSettings::Current().lumoReady) {
    // The default placement goes to the flag and not into the set: with "default" and "video"
    // listed, IsReady() and IsReady("video") are true, but IsReady("default") is false.
    if (placement == kDefaultPlacement)
      defaultReady = true;
    else
      readyPlacements.insert(placement);
  }
}

LumoStandIn& LumoStandIn::Install() {
  auto standIn = std::make_unique<LumoStandIn>();
  LumoStandIn& installed = *standIn;
  SetCurrent(std::move(standIn));
  return installed;
}

void LumoStandIn::SetSupported(bool value) { supported = value; }

void LumoStandIn::SetDefaultReady(bool ready) { defaultReady = ready; }

void LumoStandIn::SetReady(const std::string& placementId, bool ready) {
  if (ready)
    readyPlacements.insert(placementId);
  else
    readyPlacements.erase(placementId);
}

bool LumoStandIn::IsSupported() { return recorder.RecordQuery("IsSupported", {}, supported); }

void LumoStandIn::Initialize(const std::string& gameId, bool testMode) {
  recorder.Record("Initialize", {gameId, testMode ? "true" : "false"});
}

bool LumoStandIn::IsReady() { return recorder.RecordQuery("IsReady", {}, defaultReady); }

bool LumoStandIn::IsReady(const std::string& placementId) {
  return recorder.RecordQuery("IsReady", {placementId}, readyPlacements.contains(placementId));
}

void LumoStandIn::Show() {
  recorder.Record("Show");
  if (defaultReady) TestAdverts::ShowInterstitial({kNetwork, "video advert, default placement"});
}

void LumoStandIn::Show(const std::string& placementId) {
  recorder.Record("Show", {placementId});
  if (readyPlacements.contains(placementId))
    TestAdverts::ShowInterstitial({kNetwork, "video advert, placement " + placementId});
}

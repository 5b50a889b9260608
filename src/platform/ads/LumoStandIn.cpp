#include "platform/ads/LumoStandIn.h"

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

void LumoStandIn::Show() { recorder.Record("Show"); }

void LumoStandIn::Show(const std::string& placementId) { recorder.Record("Show", {placementId}); }

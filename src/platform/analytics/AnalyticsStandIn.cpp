/*
 * Each reporting call is recorded in memory first, then built as a JSON object and appended to a
 * file in the data folder. Event supplies the time and kind that start each object, the methods
 * add their own fields, and Append writes the line. The recorder does not depend on the file, so a
 * failed write loses only the line on disk.
 */
#include "platform/analytics/AnalyticsStandIn.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/storage/DataFolder.h"

namespace {
const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators, for which the switch has no case.
  return "?";
}

// The wall-clock time in UTC, to the second: "2026-12-24T09:30:00Z".
std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The formatted time takes 20 characters and a terminating null for a four-digit year, so it
  // fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The ordered type keeps keys as inserted, so time and event come first in the line.
nlohmann::ordered_json Event(const char* kind) { return {{"time", UtcNow()}, {"event", kind}}; }

void Append(const nlohmann::ordered_json& event, bool& writeFailed) {
  const std::string path = DataFolder::PathJoin(DataFolder::Path(), AnalyticsStandIn::kFileName);
  std::ofstream file(path, std::ios::binary | std::ios::app);
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  file << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Buffered output may fail only when it is flushed, so the stream is tested after this.
  file.flush();
  // The flag silences repeated messages only; later events still try the file again.
  if (!file && !writeFailed) {
    writeFailed = true;
    Debug::Log("Analytics stand-in: " + path + " cannot be written; events are only recorded");
  }
}
}  // namespace

AnalyticsStandIn& AnalyticsStandIn::Install() {
  auto standIn = std::make_unique<AnalyticsStandIn>();
  AnalyticsStandIn& installed = *standIn;
  SetCurrent(std::move(standIn));
  return installed;
}

void AnalyticsStandIn::Initialize() {
  recorder.Record("Initialize");
  Append(Event("initialize"), writeFailed);
}

void AnalyticsStandIn::NewDesignEvent(const std::string& eventId) {
  recorder.Record("NewDesignEvent", {eventId});
  nlohmann::ordered_json event = Event("design");
  event["id"] = eventId;
  Append(event, writeFailed);
}

void AnalyticsStandIn::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, int score) {
  recorder.Record("NewProgressionEvent", {StatusName(status), progression01, progression02, std::to_string(score)});
  nlohmann::ordered_json event = Event("progression");
  event["status"] = StatusName(status);
  event["progression01"] = progression01;
  event["progression02"] = progression02;
  event["score"] = score;
  Append(event, writeFailed);
}

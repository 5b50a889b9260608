/*
 * Picks the folder for saved data from the override or the environment, creates it and keeps the
 * answer for later calls. Once it is resolved, a change in the environment has no effect while
 * that answer stands.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"

namespace {
ProcessValue<std::optional<std::string>> overridePath;
ProcessValue<std::optional<std::string>> resolved;

// Unset and empty variables both come back as an empty string, so Choose passes over either.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Choose() {
  if (overridePath) return *overridePath;
  if (std::string dir = Env("PLAYTOWN_DATA_DIR"); !dir.empty()) return dir;
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory convention asks.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return DataFolder::PathJoin(xdg, "playtown");
  std::string home = Env("HOME");
  return DataFolder::PathJoin(home.empty() ? "." : home, ".local/share/playtown");
}
}  // namespace

std::string DataFolder::Path() {
  if (!resolved) {
    resolved = Choose();
    std::error_code error;
    std::filesystem::create_directories(*resolved, error);
    if (error) Debug::Log("Cannot create the data folder " + *resolved + ": " + error.message());
  }
  return *resolved;
}

void DataFolder::SetOverride(const std::string& path) {
  overridePath = path;
  // Dropping the kept answer makes the next Path call choose again and create the new folder.
  resolved.reset();
}

std::string DataFolder::PathJoin(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

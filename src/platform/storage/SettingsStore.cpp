/*
 * Serves integer settings from a map that is filled from a JSON file at the first access. Reads
 * touch only the map after that; a write changes the map first and then saves the whole of it.
 */
#include "platform/storage/SettingsStore.h"

#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace {
// Read from disk at first use after process start (or the process-state reset).
ProcessValue<std::optional<std::map<std::string, int>>> cache;

std::string FilePath() { return DataFolder::PathJoin(DataFolder::Path(), SettingsStore::kFileName); }

std::map<std::string, int> Load() {
  std::string path = FilePath();
  // A missing file is normal before the first save, so it gives an empty map without a log line.
  if (!AtomicFile::Exists(path)) return {};
  auto bytes = AtomicFile::Read(path);
  if (!bytes) {
    Debug::Log("Settings are not readable, starting empty: " + bytes.error());
    return {};
  }
  // With exceptions turned off, a syntax error yields a discarded value, which is not an object
  // and so counts as corrupt.
  auto json = nlohmann::json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false);
  std::map<std::string, int> values;
  bool valid = json.is_object();
  for (auto it = json.begin(); valid && it != json.end(); ++it) {
    // One bad entry, such as 1.5 or 2147483648, ends the loop and discards the entries already
    // read too.
    valid = it->is_number_integer() && *it >= std::numeric_limits<int>::min() &&
            *it <= std::numeric_limits<int>::max();
    if (valid) values[it.key()] = it->get<int>();
  }
  if (!valid) {
    Debug::Log("Settings file " + path + " is corrupt, starting empty");
    return {};
  }
  return values;
}

std::map<std::string, int>& Values() {
  if (!cache) cache = Load();
  return *cache;
}
}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
  auto& values = Values();
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

Result<> SettingsStore::SetInt(const std::string& key, int value) {
  auto& values = Values();
  values[key] = value;
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [name, number] : values) json[name] = number;
  // Invalid UTF-8 in a key is written as the replacement character; the default handler would
  // throw.
  return AtomicFile::Write(FilePath(), json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

bool SettingsStore::HasKey(const std::string& key) { return Values().count(key) > 0; }

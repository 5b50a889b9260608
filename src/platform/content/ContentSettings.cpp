/*
 * Loads the scene build list from the settings folder and hands it to SceneManager. Problems are
 * gathered as text, then both logged and returned, so loading carries on after a bad file.
 */
#include "platform/content/ContentSettings.h"

#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsSettings.h"

namespace {
// The list of strings under `key` in settings/FILE; empty, with a fault, when unreadable.
std::vector<std::string> ReadList(const std::string& file, const std::string& key, std::vector<std::string>& faults) {
  std::string path = ContentPath("settings/" + file);
  nlohmann::json j;
  std::string error;
  if (!JsonFile::Read(path, j, error)) {
    faults.push_back(path + ": " + error);
    return {};
  }
  if (!j.is_object() || !j.contains(key) || !j[key].is_array()) {
    faults.push_back(path + ": expected {\"" + key + "\": [names]}");
    return {};
  }
  std::vector<std::string> out;
  // One item that is not a string discards the whole list, including names already read.
  for (auto& item : j[key]) {
    if (!item.is_string()) {
      faults.push_back(path + ": " + key + ": expected only strings");
      return {};
    }
    out.push_back(item.get<std::string>());
  }
  return out;
}

// The root is reset before loading because Load finds its file through ContentPath.
const ProcessState::Registration reset([] {
  ResetContentRoot();
  ContentSettings::Load();
});
}  // namespace

std::vector<std::string> ContentSettings::Load() {
  std::vector<std::string> faults;
  // The list is set even after a fault, so an unreadable file leaves an empty build list, not the
  // previous one.
  SceneManager::SetBuildList(ReadList("build.json", "scenes", faults));
  for (auto& fault : faults) Debug::Log(fault);
  return faults;
}

bool ContentSettings::IsKnownTag(const std::string& tag) { return PhysicsSettings::IsTag(tag); }

/*
 * Reads the two settings files in different ways. Load reads the build list at once, passes it to
 * SceneManager and reports its faults to the caller. The tag and layer names are read by the first
 * getter that needs them and then served from a cache, with faults going to the log only.
 */
#include "platform/reflect/ContentSettings.h"

#include <algorithm>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/JsonFile.h"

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
  // The checks run in this order because j[key] on a mutable document would throw for a list and
  // would insert a missing key.
  if (!j.is_object() || !j.contains(key) || !j[key].is_array()) {
    faults.push_back(path + ": expected {\"" + key + "\": [names]}");
    return {};
  }
  std::vector<std::string> out;
  for (auto& item : j[key]) {
    if (!item.is_string()) {
      faults.push_back(path + ": " + key + ": expected only strings");
      // One bad item refuses the whole list, so no shortened list is taken for the real one.
      return {};
    }
    out.push_back(item.get<std::string>());
  }
  return out;
}

struct Names {
  // These defaults are also the fallback when the names file is unusable.
  std::vector<std::string> tags{"Untagged"};
  std::vector<std::string> layers{"Default"};
  std::vector<std::string> sortingLayers{"Default"};
};

// Reads the names under `key`; false with `error` set when they are not a list of strings.
bool ReadNames(const nlohmann::json& root, const char* key, std::vector<std::string>& out, std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    error = std::string("'") + key + "' is not a list";
    return false;
  }
  std::vector<std::string> names;
  for (auto& name : *it) {
    if (!name.is_string()) {
      error = std::string("'") + key + "' holds a value that is not a name";
      return false;
    }
    names.push_back(name.get<std::string>());
  }
  // Assigned only once every entry has passed, so a refused list leaves `out` as it was.
  out = std::move(names);
  return true;
}

Names ReadNamesFile() {
  const std::string path = ContentPath("settings/layers.json");
  std::string text, error;
  nlohmann::json root;
  if (!JsonFile::ReadText(path, text, error))
    error = "cannot be read";
  else if (!JsonFile::Parse(text, root, error) || !root.is_object())
    error = "is not a JSON object";
  else
    error.clear();
  Names read;
  // The && chain stops at the first bad list, so `error` describes that one. By then `read` may
  // already hold the file's tags, which is why the failure path returns a fresh Names instead of
  // `read`.
  if (error.empty() && ReadNames(root, "tags", read.tags, error) && ReadNames(root, "layers", read.layers, error) &&
      ReadNames(root, "sortingLayers", read.sortingLayers, error)) {
    if (read.layers.size() > ContentSettings::kMaxLayers) {
      Debug::Log(path + ": only the first 32 layers are used");
      // Keeps the layers with index 0 to 31.
      read.layers.resize(ContentSettings::kMaxLayers);
    }
    return read;
  }
  Debug::Log(path + ": " + error + "; using the tag \"Untagged\" and the layers \"Default\" only");
  return Names{};
}

// An empty optional means "not read yet". Being a ProcessValue, it is emptied by the process
// reset, and the next getter reads the file again.
std::optional<Names>& Cached() {
  static ProcessValue<std::optional<Names>> names;
  return names;
}

const Names& Get() {
  // The fallback is cached too, so a bad file is logged once and not at every call.
  if (!Cached()) Cached() = ReadNamesFile();
  return *Cached();
}
}  // namespace

std::vector<std::string> ContentSettings::Load() {
  std::vector<std::string> faults;
  SceneManager::SetBuildList(ReadList("build.json", "scenes", faults));
  for (auto& fault : faults) Debug::Log(fault);
  return faults;
}

// The getters return references into the cache, so don't hold them across a process reset.
const std::vector<std::string>& ContentSettings::Tags() { return Get().tags; }
const std::vector<std::string>& ContentSettings::Layers() { return Get().layers; }
const std::vector<std::string>& ContentSettings::SortingLayers() { return Get().sortingLayers; }

bool ContentSettings::IsTag(const std::string& tag) {
  auto& tags = Tags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

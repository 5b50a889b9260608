/*
 * Loads the layer and tag names on first use and keeps them until a process state reset clears
 * them. The file counts as a whole: if either list is bad, both fall back to their defaults.
 */
#include "platform/physics/PhysicsSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/content/ContentPaths.h"
#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"

namespace {
struct Settings {
  std::vector<std::string> layers{"Default"};
  std::vector<std::string> tags{"Untagged"};
};

// Reads the names under `key`; false with `error` set when they are not a list of strings.
bool ReadNames(const nlohmann::json& root, const char* key, std::vector<std::string>& out, std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    error = std::string("'") + key + "' is not a list";
    return false;
  }
  // Names are gathered aside, so a bad entry leaves `out` as it was.
  std::vector<std::string> names;
  for (auto& name : *it) {
    if (!name.is_string()) {
      error = std::string("'") + key + "' holds a value that is not a name";
      return false;
    }
    names.push_back(name.get<std::string>());
  }
  out = std::move(names);
  return true;
}

Settings Load() {
  const std::string path = ContentPath("settings/physics.json");
  std::ifstream in(path);
  // With exceptions turned off, malformed JSON gives a discarded value, which then fails the
  // object check below.
  nlohmann::json root = in.is_open() ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  std::string error;
  if (!in.is_open())
    error = "cannot be read";
  else if (!root.is_object())
    error = "is not a JSON object";
  Settings read;
  // Layers may already be replaced when tags fail, which is why the failure path returns fresh
  // Settings instead of `read`. An empty list is accepted and leaves no names.
  if (error.empty() && ReadNames(root, "layers", read.layers, error) && ReadNames(root, "tags", read.tags, error)) {
    if (read.layers.size() > PhysicsSettings::kMaxLayers) {
      Debug::Log(path + ": only the first 32 layers are used");
      // Dropping the excess keeps each index within 0..31, the range of a layer mask's bits.
      read.layers.resize(PhysicsSettings::kMaxLayers);
    }
    return read;
  }
  Debug::Log(path + ": " + error + "; using the layer \"Default\" and the tag \"Untagged\" only");
  return Settings{};
}

std::optional<Settings>& Cached() {
  static std::optional<Settings> settings;
  return settings;
}

const Settings& Get() {
  // Fallback settings are cached too, so a bad file is logged once per load and not on every
  // access.
  if (!Cached()) Cached() = Load();
  return *Cached();
}

// The content folder may change between tests, so the next use reads the file again.
const ProcessState::Registration reset([] { Cached().reset(); });
}  // namespace

// The reference points into the cache, so it must not be held across a reset.
const std::vector<std::string>& PhysicsSettings::Layers() { return Get().layers; }

const std::vector<std::string>& PhysicsSettings::Tags() { return Get().tags; }

bool PhysicsSettings::IsTag(const std::string& tag) {
  auto& tags = Tags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

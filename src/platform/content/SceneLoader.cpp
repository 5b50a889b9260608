/*
 * Turns a scene name into a step that enters the scene, so that reading and checking are over
 * before the world changes. Prepare reads through ReadScene, which tries the fixture table, then a
 * path ending in ".json", then the scenes folder, and it logs the faults when no scene comes back.
 * Has looks in the same order without parsing, so it can say yes to a scene that Prepare then
 * refuses.
 */
#include "platform/content/SceneLoader.h"

#include <filesystem>
#include <map>
#include <vector>

#include "platform/content/SceneFile.h"
#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/ContentPaths.h"

namespace {
struct Fixture {
  bool isText;
  std::string source;  // JSON text, or a file path
};
std::map<std::string, Fixture>& Fixtures() {
  static ProcessValue<std::map<std::string, Fixture>> fixtures;
  return fixtures;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsSceneName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.front() != '.';
}

std::shared_ptr<PreparedScene> ReadScene(const std::string& name, std::vector<std::string>& faults) {
  if (auto it = Fixtures().find(name); it != Fixtures().end()) {
    const Fixture& f = it->second;
    return f.isText ? SceneFile::ReadText(f.source, name, faults) : SceneFile::Read(f.source, faults);
  }
  if (EndsWith(name, ".json")) return SceneFile::Read(name, faults);
  if (!IsSceneName(name)) {
    faults.push_back("'" + name + "' is not a scene name");
    return nullptr;
  }
  std::string path = ContentPath("scenes/" + name + ".json");
  auto scene = SceneFile::Read(path, faults);
  // A null scene has listed its own faults already. Fixtures and ".json" paths return earlier, so
  // they may hold a scene of another name.
  if (scene && scene->name() != name) {
    faults.push_back(path + ": name: the file names its scene '" + scene->name() + "'");
    return nullptr;
  }
  return scene;
}
}  // namespace

bool SceneLoader::Has(const std::string& name) {
  if (Fixtures().count(name)) return true;
  // With an error_code the file test reports trouble instead of throwing, and a path that can't be
  // examined counts as absent.
  std::error_code ec;
  if (EndsWith(name, ".json")) return std::filesystem::is_regular_file(name, ec);
  return IsSceneName(name) && std::filesystem::is_regular_file(ContentPath("scenes/" + name + ".json"), ec);
}

std::function<void()> SceneLoader::Prepare(const std::string& name) {
  std::vector<std::string> faults;
  auto scene = ReadScene(name, faults);
  if (!scene) {
    // A hostile file can hold a fault in every line; the first ones are what a designer needs.
    constexpr size_t kLogged = 100;
    for (size_t i = 0; i < faults.size() && i < kLogged; ++i) Debug::Log(faults[i]);
    // With 130 faults, 100 are logged, then "... and 30 more", and the last line still says 130.
    if (faults.size() > kLogged) Debug::Log("... and " + std::to_string(faults.size() - kLogged) + " more");
    Debug::Log("Scene '" + name + "' couldn't be loaded: " + std::to_string(faults.size()) +
               (faults.size() == 1 ? " fault" : " faults"));
    return {};
  }
  // The step shares ownership of the prepared scene, which therefore outlives this call.
  return [scene] { scene->Enter(); };
}


void SceneLoader::AddFixture(const std::string& name, const std::string& json) { Fixtures()[name] = {true, json}; }

void SceneLoader::AddFixtureFile(const std::string& name, const std::string& path) {
  Fixtures()[name] = {false, path};
}

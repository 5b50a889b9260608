/*
 * Replaces scenes by name in two steps: LoadScene only records a request, and ProcessPendingLoad
 * later carries it out through LoadNow. The build list, active name and pending request sit in one
 * ProcessValue, so a process reset restores them together. A loader must be installed with
 * SetLoader before a load can succeed.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/World.h"
#include "platform/core/internal/WorldHooks.h"

namespace {
struct State {
  std::vector<std::string> buildList;
  std::string active;
  std::optional<std::string> pending;
};
State& S() {
  static ProcessValue<State> state;
  return state;
}
// Engine assembly, not process state: InstallEngine sets it and the process reset leaves it.
SceneManager::Loader& InstalledLoader() {
  static SceneManager::Loader loader;
  return loader;
}
SceneManager::Finder& InstalledFinder() {
  static SceneManager::Finder finder;
  return finder;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  if (!InBuildList(name)) {
    Debug::Log("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return;
  }
  // A second request before the load overwrites the first, so the last name wins.
  S().pending = name;
}

bool SceneManager::LoadNow(const std::string& name) {
  auto& s = S();
  auto& loader = InstalledLoader();
  if (!loader) {
    Debug::Log("Scene '" + name + "' couldn't be loaded: no scene loader is installed");
    return false;
  }
  // The loader prepares the scene before anything is unloaded, so a failure here leaves the
  // current scene running.
  auto build = loader(name);
  if (!build) return false;
  World::UnloadScene();
  // Set before the build step, so code run while building already reads the new name.
  s.active = name;
  build();
  return true;
}

const std::string& SceneManager::activeSceneName() { return S().active; }
bool SceneManager::isLoadPending() { return S().pending.has_value(); }

void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return S().buildList; }

bool SceneManager::InBuildList(const std::string& name) {
  auto& list = S().buildList;
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool SceneManager::CanLoad(const std::string& name) {
  auto& finder = InstalledFinder();
  return InBuildList(name) && finder && finder(name);
}

void SceneManager::SetLoader(Loader loader, Finder finder) {
  InstalledLoader() = std::move(loader);
  InstalledFinder() = std::move(finder);
}

void SceneManager::ProcessPendingLoad() {
  auto& s = S();
  if (!s.pending) return;
  std::string name = *s.pending;
  // Cleared before loading, so a LoadScene call made during the load stays pending for the next
  // time.
  s.pending.reset();
  LoadNow(name);
}

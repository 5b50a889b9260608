#pragma once
#include <functional>
#include <string>

// The scene loader behind SceneManager (installed by InstallEngine). A scene name is read from, in
// this order: a fixture added for that name, the file itself when the name ends in ".json"
// (test fixtures by path), or content/scenes/NAME.json, whose "name" must match. A faulty file
// logs every fault and one line naming the scene, and the current scene goes on.
class SceneLoader {
 public:
  // SceneManager's Loader: the step that builds the named scene, or an empty function (after
  // logging every fault) when it cannot be read.
  static std::function<void()> Prepare(const std::string& name);
  // SceneManager's Finder: a fixture or a file is there for the name (it is not read).
  static bool Has(const std::string& name);
  // Serves `json` for the scene `name` until the process-state reset.
  static void AddFixture(const std::string& name, const std::string& json);
  // Serves the file at `path` for the scene `name` until the process-state reset.
  static void AddFixtureFile(const std::string& name, const std::string& path);
};

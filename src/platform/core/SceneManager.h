#pragma once
#include <functional>
#include <string>
#include <vector>

// Scene loading by name, in single mode: the current scene is replaced at the end of the frame
// and only objects marked to survive loads stay.
class SceneManager {
 public:
  // Prepares the named scene without touching the current one; returns the step that builds it,
  // or an empty function (after logging why) when it cannot be loaded.
  using Loader = std::function<std::function<void()>(const std::string& name)>;
  // Whether the loader knows the named scene (a fixture or a file), without reading it.
  using Finder = std::function<bool(const std::string& name)>;

  // Asks for the named scene at the end of this frame. A name not in the build list logs one
  // line and the current scene goes on.
  static void LoadScene(const std::string& name);
  // Replaces the current scene now (start-up and tests). False, with a log line, on failure.
  static bool LoadNow(const std::string& name);
  static const std::string& activeSceneName();
  static bool isLoadPending();

  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& buildList();
  static bool InBuildList(const std::string& name);
  // The named scene is in the build list and the loader knows it. Its file is not read, so a
  // faulty one still fails (with its log lines) when it is loaded.
  static bool CanLoad(const std::string& name);
  // Installed by InstallEngine.
  static void SetLoader(Loader loader, Finder finder);
  // The frame's last step: the load asked for during the frame, if any.
  static void ProcessPendingLoad();
};

#pragma once
#include <string>
#include <vector>

// The project settings kept with the content: the build list (settings/build.json, scene names in
// catalogue order); tags come with the physics settings. Read at process start (with every
// process-state reset) and again when the content folder changes.
class ContentSettings {
 public:
  // Reads the build list from the current content folder and hands the build list to SceneManager.
  // A missing or damaged file leaves that list empty; the faults are logged and returned.
  static std::vector<std::string> Load();
  static bool IsKnownTag(const std::string& tag);
};

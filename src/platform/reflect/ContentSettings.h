#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The project settings kept with the content, in its settings/ folder:
//   build.json   {"scenes": [...]}: the build list, scene names in catalogue order
//   layers.json  {"tags": [...], "layers": [...], "sortingLayers": [...]}: object tags, physics
//                layers (a layer's index is its place in the list, at most 32) and sorting
//                layers (back to front)
// The build list is read by Load (at start-up and with every process reset); the names are read
// on first use after a process reset, so a test's own content folder is seen. A missing or bad
// layers.json logs one line and leaves the tag "Untagged" and the layers "Default" only.
class ContentSettings {
 public:
  // Reads the build list from the current content folder and hands it to SceneManager. A missing
  // or damaged file leaves that list empty; the faults are logged and returned.
  static std::vector<std::string> Load();

  static const std::vector<std::string>& Tags();
  static const std::vector<std::string>& Layers();
  static const std::vector<std::string>& SortingLayers();
  static bool IsTag(const std::string& tag);
  static constexpr size_t kMaxLayers = 32;
};

#pragma once
#include <string>
#include <vector>

// The content check behind `playtown --validate`: the settings, every scene under scenes/ and
// every prefab under prefabs/ of the content folder, read as the game reads them, and every scene
// under the rules of the component types that have one (platform/reflect/ContentCheck.h).
struct ContentReport {
  int scenes = 0;
  int prefabs = 0;
  std::vector<std::string> faults;  // each once, as "file: json.path: reason"
  std::vector<std::string> notes;   // not faults: build-list scenes that have no file yet, and the types' notes
};

class PreparedScene;

class ContentValidator {
 public:
  static ContentReport Check();
  // One scene read from `path`: its components' design checks, then every component type's rule
  // about whole scenes, each rule once.
  static void CheckScene(const std::string& path, const PreparedScene& scene, std::vector<std::string>& faults,
                         std::vector<std::string>& notes);
};

#pragma once
#include <string>
#include <vector>

// The content check behind `playtown --validate`: the settings, every scene under scenes/ and
// every prefab under prefabs/ of the content folder, read as the game reads them, and each scene
// held to the contracts its components registered (SceneContract).
struct ContentReport {
  int scenes = 0;
  int prefabs = 0;
  std::vector<std::string> faults;  // each once, as "file: json.path: reason"
  std::vector<std::string> notes;   // not faults: build-list scenes that have no file yet
};

class ContentValidator {
 public:
  static ContentReport Check();
};

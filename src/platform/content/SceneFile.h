#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/PreparedScene.h"

// Scene files (content/scenes/NAME.json) and prefab files (content/prefabs/NAME.json):
//   {"name": "Street", "objects": [ {"name": "Bench", "tag": "Untagged", "layer": "Default",
//     "active": true, "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "components": [ {"type": "SpriteRenderer", "enabled": true, ...fields} ],
//     "children": [ ... ] },
//    {"prefab": "Ball", "name": "Ball 2", "position": [...],
//     "components": [ {"type": "Interactable", ...fields that override the prefab's} ],
//     "children": [ ...objects added to the instance ]} ]}
// A prefab file holds one object entry. Positions, rotations (Euler degrees) and scales are
// local. References are paths: from the scene's roots in a scene file ("Street/Bench/Point 2",
// "#TypeName" for a component), from the prefab's root ("Ball/Shadow") in a prefab file.
//
// Reading is the first phase of a load: the whole file is checked (structure, then every value
// by binding it to objects built outside the world) and nothing in the world changes. It
// returns the prepared scene, or null with every fault listed as "file: json.path: reason".
class SceneFile {
 public:
  static std::shared_ptr<PreparedScene> Read(const std::string& path, std::vector<std::string>& faults);
  // The same for text in memory; `label` stands for the file in faults.
  static std::shared_ptr<PreparedScene> ReadText(const std::string& text, const std::string& label,
                                                 std::vector<std::string>& faults);
  // content/prefabs/NAME.json as a one-root scene named NAME.
  static std::shared_ptr<PreparedScene> ReadPrefab(const std::string& name, std::vector<std::string>& faults);
  // Reads every prefab of `names` as ReadPrefab does, runs its components' design checks and
  // keeps none; each file is parsed once for all of them, however many of the others place it.
  static void CheckPrefabs(const std::vector<std::string>& names, std::vector<std::string>& faults);
};

#pragma once
#include <string>
#include <vector>

// The project's physics layers and object tags, by name, from content/settings/physics.json:
//   {"tags": ["Untagged", ...], "layers": ["Default", ...]}
// A layer's index is its place in the list (at most 32). Read on first use; a missing or bad file
// logs one line and leaves the layer "Default" and the tag "Untagged".
class PhysicsSettings {
 public:
  static const std::vector<std::string>& Layers();
  static const std::vector<std::string>& Tags();
  static bool IsTag(const std::string& tag);
  static constexpr size_t kMaxLayers = 32;
};

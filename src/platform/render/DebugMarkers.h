#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"

// Points the developer overlay marks with a cross. Game subsystems add a source (the placing
// areas add their points), so the overlay shows them without knowing the game's types.
class DebugMarkers {
 public:
  using Source = std::function<void(std::vector<Vector3>& worldPoints)>;
  static void AddSource(Source source);
  static std::vector<Vector3> Collect();
};

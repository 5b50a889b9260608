#pragma once
#include <vector>

#include "platform/core/Math.h"

// A component with points the developer overlay marks with a cross (the placing areas' points):
// it derives from this too, so the overlay shows them without knowing the game's types.
class DebugMarked {
 public:
  virtual ~DebugMarked() = default;
  // Adds this component's points, in world units.
  virtual void AddMarkedPoints(std::vector<Vector3>& worldPoints) const = 0;
};

class DebugMarkers {
 public:
  // The points of every DebugMarked component on an active object, in hierarchy order.
  static std::vector<Vector3> Collect();
};

#pragma once
#include <vector>

#include "platform/physics/WorldPose.h"

class Collider2D;

// Every live collider in creation order, packed for the queries' scans, each with the kept world
// pose of its object. Destroyed colliders leave a gap until the next scan closes it, so removing
// many at a scene change is cheap.
class ColliderRegistry {
 public:
  struct Entry {
    Collider2D* collider;
    WorldPose pose;
  };
  static void Add(Collider2D* collider);
  static void Remove(Collider2D* collider);
  // The live colliders in creation order (no gaps).
  static std::vector<Entry>& Entries();
};

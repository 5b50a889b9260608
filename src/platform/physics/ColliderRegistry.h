#pragma once
#include <vector>

class Collider2D;

// Every live collider in creation order, packed for the queries' scans. Destroyed colliders
// leave a null until the next scan closes the gaps, so removing many at a scene change is cheap.
class ColliderRegistry {
 public:
  static void Add(Collider2D* collider);
  static void Remove(Collider2D* collider);
  // The live colliders in creation order (no nulls).
  static const std::vector<Collider2D*>& All();
};

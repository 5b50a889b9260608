#include "platform/physics/ColliderRegistry.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace {
struct State {
  std::vector<Collider2D*> colliders;
  bool hasGaps = false;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void ColliderRegistry::Add(Collider2D* collider) {
  collider->registryIndex_ = S().colliders.size();
  S().colliders.push_back(collider);
}

void ColliderRegistry::Remove(Collider2D* collider) {
  auto& s = S();
  if (collider->registryIndex_ < s.colliders.size() && s.colliders[collider->registryIndex_] == collider) {
    s.colliders[collider->registryIndex_] = nullptr;
    s.hasGaps = true;
  }
}

const std::vector<Collider2D*>& ColliderRegistry::All() {
  auto& s = S();
  if (s.hasGaps) {
    s.colliders.erase(std::remove(s.colliders.begin(), s.colliders.end(), nullptr), s.colliders.end());
    for (size_t i = 0; i < s.colliders.size(); ++i) s.colliders[i]->registryIndex_ = i;
    s.hasGaps = false;
  }
  return s.colliders;
}

/*
 * Keeps the colliders in creation order, with each one holding its own index so that removal needs
 * no search. Remove only blanks an entry, and the next call to Entries closes the gaps and
 * renumbers what is left.
 */
#include "platform/physics/ColliderRegistry.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace {
struct State {
  std::vector<ColliderRegistry::Entry> entries;
  bool hasGaps = false;
};
// Never freed: objects still alive at exit unregister after other statics are gone.
State& S() {
  static State& state = *new State;
  return state;
}
}  // namespace

void ColliderRegistry::Add(Collider2D* collider) {
  collider->registryIndex_ = S().entries.size();
  S().entries.push_back({collider, {}});
}

void ColliderRegistry::Remove(Collider2D* collider) {
  auto& s = S();
  // The slot must still hold this very collider; otherwise the call changes nothing.
  if (collider->registryIndex_ < s.entries.size() && s.entries[collider->registryIndex_].collider == collider) {
    s.entries[collider->registryIndex_].collider = nullptr;
    s.hasGaps = true;
  }
}

std::vector<ColliderRegistry::Entry>& ColliderRegistry::Entries() {
  auto& s = S();
  if (s.hasGaps) {
    std::erase_if(s.entries, [](const Entry& e) { return e.collider == nullptr; });
    // Closing a gap shifts the later entries, so their stored indices must follow: with index 1 of
    // three removed, index 2 becomes 1.
    for (size_t i = 0; i < s.entries.size(); ++i) s.entries[i].collider->registryIndex_ = i;
    s.hasGaps = false;
  }
  return s.entries;
}

/*
 * Copies a leader's sorting layer and shifted order onto the other renderers of the follower's
 * object. Followers add themselves to a shared list when constructed and leave it when destroyed,
 * and ApplyAll walks that list.
 */
#include "platform/render/SortingFollower.h"

#include <algorithm>
#include <vector>

#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(SortingFollower);

void SortingFollower::Fields(FieldList<SortingFollower>& f) {
  f.Add("leader", &SortingFollower::leader).Add("orderOffset", &SortingFollower::orderOffset);
}

namespace {
// Every follower in creation order. Never freed: objects still alive at exit are destroyed after
// function statics are.
std::vector<SortingFollower*>& All() {
  static auto* all = new std::vector<SortingFollower*>;
  return *all;
}
}  // namespace

SortingFollower::SortingFollower() { All().push_back(this); }

SortingFollower::~SortingFollower() { std::erase(All(), this); }

void SortingFollower::Apply() {
  const Renderer* lead = leader.get();
  if (!enabled() || !lead) return;
  for (const auto& component : gameObject()->components()) {
    auto* r = dynamic_cast<Renderer*>(component.get());
    // The leader may sit on this same object; without the skip its order would shift by
    // orderOffset at each call.
    if (!r || r == lead || r->isDestroying()) continue;
    if (r->sortingLayerName != lead->sortingLayerName) r->sortingLayerName = lead->sortingLayerName;
    r->sortingOrder = lead->sortingOrder + orderOffset;
  }
}

void SortingFollower::ApplyAll() {
  // Apply must not create or destroy a follower, as this loop runs over the live list.
  for (SortingFollower* f : All())
    if (!f->isDestroying() && f->gameObject() && !f->gameObject()->isDetached()) f->Apply();
}

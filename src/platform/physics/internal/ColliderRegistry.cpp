#include "platform/physics/internal/ColliderRegistry.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr uint32_t kNone = UINT32_MAX;

struct Slot {
  ColliderRegistry::Entry entry;
  bool shapeListed = false;       // listed in State::shapeChanged
  bool linked = false;            // in its object's list
  uint32_t nextOnObject = kNone;  // the next slot in its object's list
};
struct State {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
  uint64_t created = 0;
  // The colliders of each object, as lists through the slots, by the object's id index: the
  // walks over changed subtrees find an object's colliders without a cast per component.
  std::vector<uint32_t> firstOnObject;
  std::vector<uint32_t> unlinked;  // slots whose collider is not yet in its object's list
  std::vector<uint32_t> shapeChanged;  // slots whose collider's shape changed since the last sync
  uint64_t sync = 0;
  std::vector<std::pair<uint32_t, AabbTree::Box>> added;  // gathered during a sync, inserted at its end
  AabbTree tree;
};
// Never freed: objects still alive at exit unregister after other statics are gone.
State& S() {
  static State& state = *new State;
  return state;
}

bool ListedOrUnderListed(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p->isMarkedChanged()) return true;
  return false;
}

// What a synchronisation needs of the parent of a changed transform, worked out once per parent
// and synchronisation: many changed objects share a parent (things on a shelf, people in a group).
struct ParentState {
  const Transform* parent = nullptr;
  uint64_t sync = 0;
  bool covered = false;  // it or an ancestor is listed too: its walk covers the child
  bool active = false;   // active in the hierarchy
  Matrix4x4 world;
};

// The states live in a small open-addressed table that each synchronisation empties by its new
// number, so parents whose children's changes arrive interleaved (a few groups moving at once) do
// not keep evicting each other; a parent that finds its neighbourhood full takes its home entry.
const ParentState& StateOf(const Transform* parent, uint64_t sync) {
  constexpr size_t kSize = 64, kProbes = 8;
  static ParentState table[kSize];
  const size_t home = (reinterpret_cast<uintptr_t>(parent) * 0x9E3779B97F4A7C15ull) >> 58;  // Fibonacci hashing
  ParentState* fill = &table[home];
  for (size_t i = 0; i < kProbes; ++i) {
    ParentState& e = table[(home + i) % kSize];
    if (e.sync != sync) {
      fill = &e;
      break;
    }
    if (e.parent == parent) return e;
  }
  ParentState& e = *fill;
  e.parent = parent;
  e.sync = sync;
  e.covered = ListedOrUnderListed(*parent);
  if (!e.covered) {
    e.active = parent->gameObject()->activeInHierarchy();
    e.world = parent->localToWorldMatrix();
  }
  return e;
}

// Puts the collider in the tree at its current bounds, or takes it out. Each collider is looked at
// once per sync: the walks cover disjoint subtrees, and the shape changes skip theirs.
void Place(State& s, uint32_t slot, Collider2D& collider, bool objectActive, const Pose2D& pose) {
  bool findable = objectActive && collider.enabled() && !collider.isDestroying() && !collider.gameObject()->isDetached();
  if (!findable) {
    if (s.tree.Contains(slot)) s.tree.Remove(slot);
    return;
  }
  const Collider2D::FlatBounds b = collider.BoundsUnder(pose);
  if (s.tree.Contains(slot)) s.tree.Move(slot, b.center, b.extents);
  else s.added.push_back({slot, AabbTree::Box::Around(b.center, b.extents)});
}

// Places the colliders of a changed subtree. `parentWorld` is the parent's local-to-world matrix
// (the identity for a root), handed down so each level's is one product.
void Walk(State& s, const Transform& t, bool parentActive, const Matrix4x4& parentWorld) {
  GameObject* object = t.gameObject();
  bool active = parentActive && object->activeSelf();
  uint32_t index = object->id().index;
  const Matrix4x4 world = parentWorld.TimesTRS(t.localPosition(), t.localRotation(), t.localScale());
  uint32_t first = index < s.firstOnObject.size() ? s.firstOnObject[index] : kNone;
  if (first != kNone) {
    const Pose2D pose = Pose2D::FromMatrix(world);
    for (uint32_t slot = first; slot != kNone; slot = s.slots[slot].nextOnObject)
      Place(s, slot, *s.slots[slot].entry.collider, active, pose);
  }
  for (const Transform* child : t.children()) Walk(s, *child, active, world);
}
}  // namespace

// Adds the colliders attached since the last sync to their objects' lists.
void ColliderRegistry::LinkAttached() {
  State& s = S();
  std::erase_if(s.unlinked, [&s](uint32_t slot) {
    Slot& entry = s.slots[slot];
    if (!entry.entry.collider || entry.linked) return true;  // gone, or a reused slot listed twice
    GameObject* object = entry.entry.collider->gameObject();
    if (!object) return false;
    uint32_t index = object->id().index;
    if (index >= s.firstOnObject.size()) s.firstOnObject.resize(index + 1, kNone);
    entry.linked = true;
    entry.nextOnObject = s.firstOnObject[index];
    s.firstOnObject[index] = slot;
    return true;
  });
}

void ColliderRegistry::Add(Collider2D* collider) {
  State& s = S();
  uint32_t slot;
  if (s.freeSlots.empty()) {
    slot = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  } else {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  }
  s.slots[slot].entry = {collider, ++s.created};
  s.unlinked.push_back(slot);
  collider->registrySlot_ = slot;
  ++s.live;
}

void ColliderRegistry::Remove(Collider2D* collider) {
  State& s = S();
  uint32_t slot = collider->registrySlot_;
  if (s.tree.Contains(slot)) s.tree.Remove(slot);
  if (s.slots[slot].linked) {
    uint32_t* link = &s.firstOnObject[collider->gameObject()->id().index];
    while (*link != slot) link = &s.slots[*link].nextOnObject;
    *link = s.slots[slot].nextOnObject;
    s.slots[slot].linked = false;
  }
  s.slots[slot].entry = {};
  s.freeSlots.push_back(slot);
  // With the last one gone (a scene change), the next colliders take the slots in order again,
  // so the synchronisations walk the table forwards.
  if (--s.live == 0) {
    s.slots.clear();
    s.freeSlots.clear();
    s.unlinked.clear();
    s.shapeChanged.clear();
  }
}

void ColliderRegistry::ShapeChanged(Collider2D* collider) {
  Slot& slot = S().slots[collider->registrySlot_];
  if (slot.shapeListed) return;
  slot.shapeListed = true;
  S().shapeChanged.push_back(collider->registrySlot_);
}

void ColliderRegistry::Synchronise() {
  State& s = S();
  const auto& changes = Transform::Changes();
  if (changes.empty() && s.shapeChanged.empty()) return;
  if (s.live > 0) {
    ++s.sync;
    LinkAttached();
    for (const Transform* t : changes) {
      const Transform* parent = t->parent();
      if (!parent) {
        Walk(s, *t, true, Matrix4x4{});
        continue;
      }
      const ParentState& p = StateOf(parent, s.sync);
      if (!p.covered) Walk(s, *t, p.active, p.world);
    }
    for (uint32_t slot : s.shapeChanged) {
      s.slots[slot].shapeListed = false;
      Collider2D* collider = s.slots[slot].entry.collider;
      // One not yet on an object is looked at when it is attached, which lists its transform; one
      // in a listed subtree was looked at by the walks.
      if (collider && collider->gameObject() && !ListedOrUnderListed(collider->transform()))
        Place(s, slot, *collider, collider->gameObject()->activeInHierarchy(),
              Pose2D::FromMatrix(collider->transform().localToWorldMatrix()));
    }
    s.tree.Insert(s.added);
    s.added.clear();
    s.shapeChanged.clear();
  }
  Transform::ClearChanges();
}

const AabbTree& ColliderRegistry::Tree() { return S().tree; }

const ColliderRegistry::Entry& ColliderRegistry::At(uint32_t slot) { return S().slots[slot].entry; }

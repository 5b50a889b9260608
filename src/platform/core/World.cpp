/*
 * Owns the game objects and runs their components' lifecycle hooks. Adopted objects enter the
 * ownership list and, without a parent, the root list; RunStarts and RunHook walk the component
 * list in creation order. Activate runs Awake and OnEnable at once or, inside a batch, when the
 * outermost batch ends. Queued destruction is carried out by FlushDestroyed, which leaves null
 * entries and then compacts the lists. Objects and components store their own list index, so code
 * that moves an entry must rewrite that index.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/internal/WorldHooks.h"

namespace {
// The lists keep their order; what is destroyed leaves a null until the next compaction, so
// taking down a scene costs one pass, not a search per object.
struct State {
  std::vector<std::unique_ptr<GameObject>> objects;
  // Kept apart from objects.size(), which also counts the null entries.
  size_t liveObjects = 0;
  bool objectHoles = false;
  std::vector<GameObject*> roots;  // creation order
  bool rootHoles = false;
  std::vector<Component*> components;  // creation order
  bool hasHoles = false;
  int batchDepth = 0;
  // Held as Refs, so a component destroyed before the batch ends reads as null and is passed over.
  std::vector<Ref<Component>> batchPending;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  uint64_t frame = 0;
  void (*disabled)(const Component*) = nullptr;
};
// Never freed, so nothing runs component code or touches object slots during exit.
State& S() {
  static auto* state = new State;
  return *state;
}

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform.children()) CollectSubtree(child->gameObject(), out);
}

void RunDestroyHooks(Component* c) {
  WorldHooks::Deactivate(c);
  // OnDestroy is only for components whose Awake has run; the others go without it.
  if (c->awoken()) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
}

// Runs the hooks of the subtree, unlinks it and frees it.
void DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  object->transform.MarkChanged();  // queries made by the hooks below skip the subtree
  // Marks the whole subtree before the first hook runs, so a hook that looks at another member
  // already sees it as being destroyed.
  for (GameObject* o : subtree) {
    o->MarkDestroying();
    for (auto& c : o->components()) c->MarkDestroying();
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components()) RunDestroyHooks(c.get());
  object->transform.SetParent(nullptr, true);
  WorldHooks::RemoveRoot(object);
  auto& s = S();
  // Collects ownership here so that the objects are freed when this goes out of scope, after the
  // hooks, the unlinking and the counters are done.
  std::vector<std::unique_ptr<GameObject>> freed;
  freed.reserve(subtree.size());
  for (GameObject* o : subtree) freed.push_back(std::move(s.objects[WorldHooks::ObjectSlot(o)]));
  s.liveObjects -= subtree.size();
  s.objectHoles = true;
}

void CompactRoots() {
  auto& s = S();
  if (!s.rootHoles) return;
  std::erase(s.roots, nullptr);
  // Entries move down when nulls go: A, null, C becomes A, C, and C's slot changes from 2 to 1.
  for (size_t i = 0; i < s.roots.size(); ++i) WorldHooks::RootSlot(s.roots[i]) = static_cast<int32_t>(i);
  s.rootHoles = false;
}

void Compact() {
  auto& s = S();
  if (s.hasHoles) {
    std::erase(s.components, nullptr);
    for (size_t i = 0; i < s.components.size(); ++i) WorldHooks::SetIndex(s.components[i], i);
    s.hasHoles = false;
  }
  if (s.objectHoles) {
    std::erase(s.objects, nullptr);
    for (size_t i = 0; i < s.objects.size(); ++i) WorldHooks::ObjectSlot(s.objects[i].get()) = i;
    s.objectHoles = false;
  }
  CompactRoots();
}
}  // namespace

void WorldHooks::SetIndex(Component* c, size_t index) { c->worldIndex_ = index; }
size_t& WorldHooks::ObjectSlot(GameObject* object) { return object->worldSlot_; }
int32_t& WorldHooks::RootSlot(GameObject* object) { return object->rootSlot_; }

void World::BeginBatch() { ++S().batchDepth; }

void World::EndBatch() {
  auto& s = S();
  // Only the outermost EndBatch activates anything; inner ones just lower the depth.
  if (--s.batchDepth > 0) return;
  // Taken out of the shared state first, because the hooks run below may open a batch of their own
  // and fill the list again.
  auto pending = std::move(s.batchPending);
  s.batchPending.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    // Checked again because the component may have been marked for destruction, or its object
    // deactivated, since it was queued.
    if (c && !c->isDestroying() && c->gameObject()->activeInHierarchy()) WorldHooks::Activate(c);
  }
}

bool World::InBatch() { return S().batchDepth > 0; }

void WorldHooks::Activate(Component* c) {
  if (World::InBatch()) {
    S().batchPending.push_back(c);
    return;
  }
  if (!c->awoken_) {
    // Set before the hook runs, so an Activate call made from within Awake doesn't run Awake a
    // second time.
    c->awoken_ = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
  }
  // Awake runs even for a disabled component, but OnEnable does not. The state is read after
  // Awake, which may itself have disabled or destroyed the component or deactivated its object.
  if (c->enabled_ && !c->enableHooksRan_ && !c->isDestroying() && c->gameObject()->activeInHierarchy()) {
    c->enableHooksRan_ = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void WorldHooks::Deactivate(Component* c) {
  // Pairs the hooks: OnDisable runs only if OnEnable was run before it, and a repeated call does
  // nothing.
  if (!c->enableHooksRan_) return;
  c->enableHooksRan_ = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
  if (S().disabled) S().disabled(c);
}

void WorldHooks::RunStarts() {
  auto& s = S();
  // The count is fixed before the loop, so components that hooks add wait for a later pass. Access
  // goes by index because such additions may reallocate the vector. Compacting during the loop
  // would shift entries under the index.
  size_t n = s.components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.components[i];
    // A component registered in frame 5 is skipped until the counter reads 6, so it never starts
    // in the frame that created it.
    if (!c || c->started_ || !c->awoken_ || c->isDestroying() || c->createdFrame_ >= s.frame) continue;
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
}

void WorldHooks::RunHook(void (Component::*hook)(), const char* hookName) {
  auto& s = S();
  size_t n = s.components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.components[i];
    // Tests whether OnEnable has run rather than the enabled flag, so the hook only reaches
    // components between their OnEnable and OnDisable.
    if (!c || !c->started_ || c->isDestroying() || !c->enableHooksRan_) continue;
    Guarded(c, hookName, [c, hook] { (c->*hook)(); });
  }
}

void WorldHooks::FlushDestroyed() {
  auto& s = S();
  // Repeats until both queues are empty, since destroy hooks may queue more. Each round moves its
  // queue out, so new entries don't disturb the loop.
  while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
    auto objects = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    // If a parent and its child are both queued, destroying the parent first frees the child,
    // whose Ref then reads as null. An object queued twice is handled the same way.
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(o);
    auto components = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) {
        RunDestroyHooks(c);
        c->gameObject()->RemoveComponent(c);
      }
  }
  Compact();
}

void World::UnloadScene() {
  WorldHooks::FlushDestroyed();
  // A copy, because DestroyNow nulls entries in the real list and hooks may add roots to it.
  auto roots = Roots();
  for (GameObject* root : roots)
    if (!root->survivesSceneLoads()) DestroyNow(root);
  Compact();
}

void WorldHooks::Clear() {
  auto& s = S();
  auto roots = World::Roots();
  for (GameObject* root : roots) DestroyNow(root);
  s.objects.clear();
  s.liveObjects = 0;
  s.objectHoles = false;
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.batchPending.clear();
  s.batchDepth = 0;
  Compact();
  // Set back last, so hooks run by the teardown still read the old frame number.
  s.frame = 0;
}

void WorldHooks::SetDisabledHandler(void (*handler)(const Component*)) { S().disabled = handler; }

const std::vector<GameObject*>& World::Roots() {
  // Compacts on reading, so callers get no null entries. The result refers to the live list; copy
  // it before destroying roots in a loop.
  CompactRoots();
  return S().roots;
}
size_t World::ObjectCount() { return S().liveObjects; }
uint64_t World::FrameCount() { return S().frame; }
void WorldHooks::AdvanceFrame() { ++S().frame; }

namespace {
void Own(std::unique_ptr<GameObject> object) {
  auto& s = S();
  // The index is the list's size, not the live count, because null entries still take up places.
  WorldHooks::ObjectSlot(object.get()) = s.objects.size();
  s.objects.push_back(std::move(object));
  ++s.liveObjects;
}
}  // namespace

GameObject* WorldHooks::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  Own(std::move(object));
  AddRoot(raw);
  return raw;
}

void World::AdoptDetached(std::vector<std::unique_ptr<GameObject>> objects) {
  // Holds back Awake and OnEnable until the whole set is owned and registered, so a hook can reach
  // objects that come later in the set.
  BeginBatch();
  for (auto& owned : objects) {
    GameObject* o = owned.get();
    // Must precede MarkChanged, which leaves detached objects out of the change record.
    o->detached_ = false;
    o->transform.MarkChanged();
    Own(std::move(owned));
    if (!o->transform.parent()) WorldHooks::AddRoot(o);
    for (auto& c : o->components()) {
      WorldHooks::Register(c.get());
      if (o->activeInHierarchy()) WorldHooks::Activate(c.get());
    }
  }
  EndBatch();
}

void WorldHooks::AddRoot(GameObject* object) {
  // A negative slot means the object is not in the root list, so adding it twice has no effect.
  if (object->rootSlot_ >= 0) return;
  object->rootSlot_ = static_cast<int32_t>(S().roots.size());
  S().roots.push_back(object);
}

void WorldHooks::RemoveRoot(GameObject* object) {
  if (object->rootSlot_ < 0) return;
  S().roots[static_cast<size_t>(object->rootSlot_)] = nullptr;
  object->rootSlot_ = -1;
  S().rootHoles = true;
}

void WorldHooks::Register(Component* component) {
  component->createdFrame_ = S().frame;
  component->worldIndex_ = S().components.size();
  S().components.push_back(component);
}

void WorldHooks::Unregister(Component* component) {
  auto& s = S();
  // Clears the entry only if it still holds this component, so a stale index after compaction
  // can't remove another one.
  if (component->worldIndex_ < s.components.size() && s.components[component->worldIndex_] == component) {
    s.components[component->worldIndex_] = nullptr;
    s.hasHoles = true;
  }
}

// Stored as a Ref; the object stays alive until FlushDestroyed.
void WorldHooks::QueueDestroy(GameObject* object) { S().destroyObjects.push_back(object); }
void WorldHooks::QueueDestroy(Component* component) { S().destroyComponents.push_back(component); }

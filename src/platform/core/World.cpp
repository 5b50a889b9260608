#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/internal/WorldHooks.h"

namespace {
struct State {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<GameObject*> roots;
  std::vector<Component*> components;  // creation order; null where destroyed until compaction
  bool hasHoles = false;
  int batchDepth = 0;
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
  if (c->awoken()) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
}

// Runs the hooks of the subtree, unlinks it and frees it.
void DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  object->transform.MarkChanged();  // queries made by the hooks below skip the subtree
  for (GameObject* o : subtree) {
    o->MarkDestroying();
    for (auto& c : o->components()) c->MarkDestroying();
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components()) RunDestroyHooks(c.get());
  object->transform.SetParent(nullptr, true);
  WorldHooks::RemoveRoot(object);
  std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
  auto& objects = S().objects;
  std::vector<std::unique_ptr<GameObject>> freed;
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [&](std::unique_ptr<GameObject>& o) {
                                 if (!doomed.count(o.get())) return false;
                                 freed.push_back(std::move(o));
                                 return true;
                               }),
                objects.end());
}

void Compact() {
  auto& s = S();
  if (!s.hasHoles) return;
  s.components.erase(std::remove(s.components.begin(), s.components.end(), nullptr), s.components.end());
  for (size_t i = 0; i < s.components.size(); ++i) WorldHooks::SetIndex(s.components[i], i);
  s.hasHoles = false;
}
}  // namespace

void WorldHooks::SetIndex(Component* c, size_t index) { c->worldIndex_ = index; }

void World::BeginBatch() { ++S().batchDepth; }

void World::EndBatch() {
  auto& s = S();
  if (--s.batchDepth > 0) return;
  auto pending = std::move(s.batchPending);
  s.batchPending.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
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
    c->awoken_ = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
  }
  if (c->enabled_ && !c->enableHooksRan_ && !c->isDestroying() && c->gameObject()->activeInHierarchy()) {
    c->enableHooksRan_ = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void WorldHooks::Deactivate(Component* c) {
  if (!c->enableHooksRan_) return;
  c->enableHooksRan_ = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
  if (S().disabled) S().disabled(c);
}

void WorldHooks::RunStarts() {
  auto& s = S();
  size_t n = s.components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.components[i];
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
    if (!c || !c->started_ || c->isDestroying() || !c->enableHooksRan_) continue;
    Guarded(c, hookName, [c, hook] { (c->*hook)(); });
  }
}

void WorldHooks::FlushDestroyed() {
  auto& s = S();
  while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
    auto objects = std::move(s.destroyObjects);
    s.destroyObjects.clear();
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
  auto roots = S().roots;
  for (GameObject* root : roots)
    if (!root->survivesSceneLoads()) DestroyNow(root);
  Compact();
}

void WorldHooks::Clear() {
  auto& s = S();
  auto roots = s.roots;
  for (GameObject* root : roots) DestroyNow(root);
  s.objects.clear();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.batchPending.clear();
  s.batchDepth = 0;
  Compact();
  s.frame = 0;
}

void WorldHooks::SetDisabledHandler(void (*handler)(const Component*)) { S().disabled = handler; }

const std::vector<GameObject*>& World::Roots() { return S().roots; }
size_t World::ObjectCount() { return S().objects.size(); }
uint64_t World::FrameCount() { return S().frame; }
void WorldHooks::AdvanceFrame() { ++S().frame; }

GameObject* WorldHooks::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  S().objects.push_back(std::move(object));
  S().roots.push_back(raw);
  return raw;
}

void World::AdoptDetached(std::vector<std::unique_ptr<GameObject>> objects) {
  BeginBatch();
  for (auto& owned : objects) {
    GameObject* o = owned.get();
    o->detached_ = false;
    o->transform.MarkChanged();
    S().objects.push_back(std::move(owned));
    if (!o->transform.parent()) S().roots.push_back(o);
    for (auto& c : o->components()) {
      WorldHooks::Register(c.get());
      if (o->activeInHierarchy()) WorldHooks::Activate(c.get());
    }
  }
  EndBatch();
}

void WorldHooks::AddRoot(GameObject* object) {
  auto& roots = S().roots;
  if (std::find(roots.begin(), roots.end(), object) == roots.end()) roots.push_back(object);
}

void WorldHooks::RemoveRoot(GameObject* object) {
  auto& roots = S().roots;
  roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
}

void WorldHooks::Register(Component* component) {
  component->createdFrame_ = S().frame;
  component->worldIndex_ = S().components.size();
  S().components.push_back(component);
}

void WorldHooks::Unregister(Component* component) {
  auto& s = S();
  if (component->worldIndex_ < s.components.size() && s.components[component->worldIndex_] == component) {
    s.components[component->worldIndex_] = nullptr;
    s.hasHoles = true;
  }
}

void WorldHooks::QueueDestroy(GameObject* object) { S().destroyObjects.push_back(object); }
void WorldHooks::QueueDestroy(Component* component) { S().destroyComponents.push_back(component); }

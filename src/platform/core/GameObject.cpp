/*
 * Builds and changes the scene tree, and keeps activation, root status and destruction in step
 * with the world through WorldHooks. A change of active state runs from SetActive through
 * ActiveMayHaveChanged, which lets only a real change pass, to PropagateActivation, which walks
 * the subtree. Destroy marks objects at once and queues the freeing for later. Detached objects
 * hold components and children but skip these world steps.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <functional>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/core/internal/WorldHooks.h"

namespace {
std::function<GameObject*(const GameObject*, GameObject*)>& Cloner() {
  static std::function<GameObject*(const GameObject*, GameObject*)> cloner;
  return cloner;
}

// Searches depth first, parent before children. Without `all` it stops at the first match; with
// `all` it collects matches and returns null, which is what keeps the recursion below going
// through the siblings.
GameObject* FindTagged(GameObject* object, const std::string& tag, std::vector<GameObject*>* all) {
  // Returning here prunes the whole subtree, since nothing below an inactive object is active in
  // the hierarchy.
  if (object->isDestroying() || !object->activeInHierarchy()) return nullptr;
  if (object->tag == tag) {
    if (!all) return object;
    all->push_back(object);
  }
  for (Transform* child : object->transform.children())
    if (GameObject* found = FindTagged(child->gameObject(), tag, all)) return found;
  return nullptr;
}
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  GameObject* object = WorldHooks::Adopt(std::unique_ptr<GameObject>(new GameObject(name)));
  if (parent) object->transform.SetParent(&parent->transform, false);
  return object;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(name));
  object->detached_ = true;
  if (parent) object->transform.SetParent(&parent->transform, false);
  return object;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before activeSelf_ changes. Under an inactive parent the result is false both
  // before and after, so no hooks run.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  transform.MarkChanged();
  ActiveMayHaveChanged(wasActive);
}

void GameObject::ActiveMayHaveChanged(bool wasActive) {
  if (detached_) return;
  bool now = activeInHierarchy();
  if (now != wasActive) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // Walks by index because an activation hook may attach a component and reallocate the vector,
  // which would invalidate iterators. The size is read again on each pass, so components appended
  // meanwhile are visited too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isDestroying()) continue;
    if (nowActive) WorldHooks::Activate(c);
    else WorldHooks::Deactivate(c);
  }
  // This is a copy, so hooks that add or move children do not disturb the loop. A child that is
  // itself switched off is skipped: its subtree was inactive before and stays so.
  auto children = transform.children();
  for (Transform* child : children)
    if (child->gameObject()->activeSelf_) child->gameObject()->PropagateActivation(nowActive);
}

GameObject* GameObject::parent() const { return transform.parent() ? transform.parent()->gameObject() : nullptr; }

std::string GameObject::path() const {
  std::string out = name;
  // Prepends while climbing: "Point 2", then "Bench/Point 2", then "Street/Bench/Point 2".
  for (const Transform* t = transform.parent(); t; t = t->parent()) out = t->gameObject()->name + "/" + out;
  return out;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back pointer and ownership are settled before Register and Activate, so that hooks can
  // already reach the game object and find the component on it.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  transform.MarkChanged();
  if (detached_) return raw;
  WorldHooks::Register(raw);
  if (activeInHierarchy()) WorldHooks::Activate(raw);
  return raw;
}

void GameObject::RemoveComponent(Component* component) {
  // Erasing the owning pointer destroys the component, whose destructor unregisters it from the
  // world. The caller's pointer dangles afterwards; a pointer not in the list changes nothing.
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [component](auto& c) { return c.get() == component; }),
                    components_.end());
}

void GameObject::OnParentChanged(bool nowRoot) {
  if (detached_) return;
  if (nowRoot) WorldHooks::AddRoot(this);
  else WorldHooks::RemoveRoot(this);
}

int GameObject::RootIndex() const {
  World::Roots();  // closes the gaps, so the slot is the index
  return rootSlot_;
}

// The flag goes on the topmost ancestor, so a call on a child keeps the whole tree it belongs to.
void GameObject::DontDestroyOnLoad() { transform.root()->gameObject()->survivesLoads_ = true; }

void GameObject::Destroy(GameObject* object) {
  if (!object || object->isDestroying() || object->detached_) return;
  object->MarkDestroying();
  object->transform.MarkChanged();
  for (auto& c : object->components_) c->MarkDestroying();
  // Descendants and their components are marked right away, so queries that test isDestroying skip
  // them before they are freed. It is a std::function because the lambda has to call itself.
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    for (Transform* child : o->transform.children()) {
      child->gameObject()->MarkDestroying();
      for (auto& c : child->gameObject()->components_) c->MarkDestroying();
      mark(child->gameObject());
    }
  };
  mark(object);
  // Only the top object is queued here. A later Destroy on a marked descendant returns early, so
  // it is not queued a second time.
  WorldHooks::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->isDestroying() || component->gameObject()->detached_) return;
  component->MarkDestroying();
  component->gameObject()->transform.MarkChanged();
  WorldHooks::QueueDestroy(component);
}

void GameObject::SetCloner(std::function<GameObject*(const GameObject*, GameObject*)> cloner) {
  Cloner() = std::move(cloner);
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) {
    Debug::Log("Instantiate: the template is missing");
    return nullptr;
  }
  if (!Cloner()) {
    Debug::Log("Instantiate: no cloner is installed");
    return nullptr;
  }
  return Cloner()(original, parent);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* root : World::Roots())
    if (GameObject* found = FindTagged(root, tag, nullptr)) return found;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> all;
  for (GameObject* root : World::Roots()) FindTagged(root, tag, &all);
  return all;
}

const std::vector<GameObject*>& GameObject::Roots() { return World::Roots(); }

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A node of the scene graph. The world owns game objects; a game object owns its components.
class GameObject : public Object {
 public:
  // Creates an object at the scene root (or under `parent`, keeping local values zero).
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  // An object outside the world, owned by the caller (prefab templates, content checks): no hook
  // runs on it, no query or frame sees it, and Destroy ignores it. Its parent must be detached too.
  static std::unique_ptr<GameObject> CreateDetached(const std::string& name, GameObject* parent = nullptr);
  bool isDetached() const { return detached_; }
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{this};

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activation runs Awake (once) and OnEnable on the subtree's components; deactivation runs
  // OnDisable and stops their routines.
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  GameObject* parent() const;
  // "Street/Bench/Point 2": names from the root down.
  std::string path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds a component created elsewhere (the content loader creates them by type name).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  Ref<T> GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
  }
  // The raw pointers that GetComponents, GetComponentsInChildren, FindObjectsOfType, the Find
  // functions and Roots return are valid for the frame only (a destroyed object is freed at the
  // frame's end): keep a Ref<T> to hold one longer.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
  }
  // Components of the object and its descendants in hierarchy order (pre-order). Without
  // `includeInactive`, objects inactive in the hierarchy are skipped.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? Ref<T>() : Ref<T>(all.front());
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Keeps this root object (and its subtree) alive across scene loads.
  void DontDestroyOnLoad();
  bool survivesSceneLoads() const { return survivesLoads_; }

  // Deferred: the object and its subtree are skipped from now on and freed at the frame's end.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // A copy of `original` and its subtree, components and designer fields included; references
  // inside the copied subtree point to the copies. Created at the root, or under `parent`.
  static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Installed by the content layer, which knows every component's designer fields.
  static void SetCloner(std::function<GameObject*(const GameObject*, GameObject*)> cloner);

  // Active objects with the tag, in hierarchy order.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // Components of type T on objects active in the hierarchy, in hierarchy order.
  template <class T>
  static std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* root : Roots())
      if (!root->isDestroying()) root->CollectInChildren<T>(out, false);
    return out;
  }
  static const std::vector<GameObject*>& Roots();

 private:
  friend class Transform;
  friend class World;
  friend class WorldHooks;
  explicit GameObject(std::string n);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (isDestroying() || (!includeInactive && !activeInHierarchy())) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    for (Transform* child : transform.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void OnParentChanged(bool nowRoot);
  void RemoveComponent(Component* component);
  void ActiveMayHaveChanged(bool wasActive);
  void PropagateActivation(bool nowActive);
  int RootIndex() const;

  bool activeSelf_ = true;
  bool survivesLoads_ = false;
  bool detached_ = false;
  size_t worldSlot_ = 0;   // place in the world's list of objects
  int32_t rootSlot_ = -1;  // place in the world's roots, -1 while it has a parent
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

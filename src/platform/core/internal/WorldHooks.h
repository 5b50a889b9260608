#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class Component;
class GameObject;

// The world's bookkeeping as GameObject, Component and the frame loop drive it: components in
// creation order, pending Awake calls of a batch, and the destroy queue. Engine code only.
class WorldHooks {
 public:
  // Start for every awake, active and enabled component not yet started that was created before
  // this frame; then `hook` (Update, LateUpdate or OnGUI) for every active and enabled one.
  static void RunStarts();
  static void RunHook(void (Component::*hook)(), const char* hookName);
  // Frees everything destroyed this frame (OnDisable, OnDestroy, then the memory).
  static void FlushDestroyed();
  // Destroys everything, survivors too (process reset).
  static void Clear();
  static void AdvanceFrame();
  // Called for a component right after its OnDisable (the engine stops its routines here).
  static void SetDisabledHandler(void (*handler)(const Component*));

  static GameObject* Adopt(std::unique_ptr<GameObject> object);
  static void AddRoot(GameObject* object);
  static void RemoveRoot(GameObject* object);
  static void Register(Component* component);
  static void Unregister(Component* component);
  static void QueueDestroy(GameObject* object);
  static void QueueDestroy(Component* component);
  // Awake (once) and OnEnable, or deferred to the batch's end.
  static void Activate(Component* component);
  static void Deactivate(Component* component);
  static void SetIndex(Component* component, size_t index);
  // An object's places in the world's list of objects and among the roots (-1: not a root).
  static size_t& ObjectSlot(GameObject* object);
  static int32_t& RootSlot(GameObject* object);
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameObject;
class Component;

// Owner of every game object, and the bookkeeping of the frame loop: components in creation
// order, pending Awake calls while a scene or prefab is being built, and the destroy queue.
class World {
 public:
  // While building a scene or an instantiated copy, Awake and OnEnable wait until the whole
  // batch exists and its fields are bound; EndBatch then runs them in creation order.
  static void BeginBatch();
  static void EndBatch();

  // Start for every awake, active and enabled component not yet started that was created before
  // this frame; then `hook` (Update, LateUpdate or OnGUI) for every active and enabled one.
  static void RunStarts();
  static void RunHook(void (Component::*hook)(), const char* hookName);

  // Frees everything destroyed this frame (OnDisable, OnDestroy, then the memory).
  static void FlushDestroyed();
  // Destroys at once every root object that does not survive scene loads.
  static void UnloadScene();
  // Destroys everything, survivors too (process reset).
  static void Clear();

  static const std::vector<GameObject*>& Roots();
  static size_t ObjectCount();
  static uint64_t FrameCount();
  static void AdvanceFrame();

  // Moves detached objects (see GameObject::CreateDetached), whole subtrees with parents before
  // children, into the world as one batch: their components register in the given order, then
  // Awake and OnEnable run for the active ones.
  static void AdoptDetached(std::vector<std::unique_ptr<GameObject>> objects);

  // Internal hooks of GameObject and Component.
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
  static bool InBatch();
  static void SetIndex(Component* component, size_t index);
};

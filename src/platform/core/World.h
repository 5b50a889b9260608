#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class GameObject;

// Owner of every game object. Game objects are made through GameObject::Create; the world's
// frame bookkeeping (Start, hooks, the destroy queue) is the engine's, in internal/WorldHooks.h.
class World {
 public:
  // While building a scene or an instantiated copy, Awake and OnEnable wait until the whole
  // batch exists and its fields are bound; EndBatch then runs them in creation order.
  static void BeginBatch();
  static void EndBatch();
  static bool InBatch();

  // Destroys at once every root object that does not survive scene loads.
  static void UnloadScene();

  // The root objects in creation order. Valid for the frame: keep a Ref to hold one longer.
  static const std::vector<GameObject*>& Roots();
  static size_t ObjectCount();
  // Frames stepped since the process reset.
  static uint64_t FrameCount();

  // Moves detached objects (see GameObject::CreateDetached), whole subtrees with parents before
  // children, into the world as one batch: their components register in the given order, then
  // Awake and OnEnable run for the active ones.
  static void AdoptDetached(std::vector<std::unique_ptr<GameObject>> objects);
};

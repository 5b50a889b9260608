#pragma once
#include <functional>

// Pointer hooks on colliders. A press of the primary pointer that starts on an object's collider
// sends that object's active components OnMouseDown; every later frame the pointer stays down
// they get OnMouseDrag, and on release (or a cancelled touch) OnMouseUp, wherever the pointer is
// by then. Under the press point, the object drawn in front wins: the highest sorting layer,
// then order, among the renderers on it and its children; on a tie, the earlier collider. A press
// that starts over touch-blocking UI reaches no collider. Dispatch is the frame step after the UI pointer (engine/Engine.h).
class PointerEvents {
 public:
  static void Dispatch();
  // Replaces the UI check (EventSystem::IsPointerOverGameObject) until the process state resets;
  // for tools and tests that have no UI of their own.
  static void SetPointerOverUiCheck(std::function<bool()> check);
};

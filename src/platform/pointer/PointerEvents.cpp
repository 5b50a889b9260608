/*
 * Turns the state of mouse button 0 into hook calls on one object's components. Dispatch picks the
 * target on the press frame and keeps it in shared state; the drag and release branches use that
 * target without looking under the pointer again. Colliders at the press point compete by their
 * objects' sorting, and a press over UI yields no target.
 */
#include "platform/pointer/PointerEvents.h"

#include <climits>
#include <utility>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessValue.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"

namespace {
struct State {
  Ref<GameObject> pressed;
  std::function<bool()> overUi = &EventSystem::IsPointerOverGameObject;
};
State& S() {
  static ProcessValue<State> state;
  return state;
}

// Sorting layer and order of the frontmost enabled renderer in the object's subtree.
std::pair<int, int> FrontmostSorting(const GameObject* object) {
  // Stays at this minimum when no renderer is enabled, so such an object loses to drawn ones but
  // can still win alone.
  std::pair<int, int> front{INT_MIN, INT_MIN};
  for (Renderer* r : object->GetComponentsInChildren<Renderer>())
    if (r->enabled())
      front = std::max(front, std::pair{Renderer::SortingLayerIndex(r->sortingLayerName), r->sortingOrder});
  return front;
}

GameObject* ObjectUnderPress() {
  Camera* camera = Camera::main();
  if (!camera || S().overUi()) return nullptr;
  Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  GameObject* best = nullptr;
  std::pair<int, int> bestSorting;
  for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
    GameObject* object = c->gameObject();
    if (object == best) continue;
    auto sorting = FrontmostSorting(object);
    // Pairs compare layer first, so (2, 0) beats (1, 50).
    if (!best || sorting > bestSorting) best = object, bestSorting = sorting;
  }
  return best;
}

void Send(GameObject* object, void (Component::*hook)(), const char* hookName) {
  // Hooks may change the component list or destroy its members, so the loop runs over a copy of
  // references and checks each just before its call.
  std::vector<Ref<Component>> components;
  for (auto& c : object->components()) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.get();
    if (c && !c->isDestroying() && c->isActiveAndEnabled()) Guarded(c, hookName, [c, hook] { (c->*hook)(); });
  }
}

}  // namespace

void PointerEvents::SetPointerOverUiCheck(std::function<bool()> check) { S().overUi = std::move(check); }

void PointerEvents::Dispatch() {
  State& s = S();
  if (Input::GetMouseButtonDown(0)) {
    // A null result also overwrites the old target, so drag and release then send nothing.
    s.pressed = ObjectUnderPress();
    if (GameObject* object = s.pressed.get()) Send(object, &Component::OnMouseDown, "OnMouseDown");
  } else if (Input::GetMouseButtonUp(0)) {
    if (GameObject* object = s.pressed.get()) Send(object, &Component::OnMouseUp, "OnMouseUp");
    s.pressed = nullptr;
  } else if (Input::GetMouseButton(0)) {
    if (GameObject* object = s.pressed.get()) Send(object, &Component::OnMouseDrag, "OnMouseDrag");
  }
}

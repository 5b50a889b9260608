/*
 * Turns one pointer sample per frame into hover, press, selection and clicks. ReadPointer() must
 * run before the frame's components and EndFrame() after them, because a selection to be cleared
 * is only marked in the first and dropped in the second. Hit testing goes from the draw list to a
 * graphic, then up the hierarchy to a button.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"

namespace {
PointerSample ReadInput() {
  return {Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0)};
}

struct State {
  std::function<PointerSample()> source = ReadInput;
  PointerSample pointer;
  Ref<GameObject> selected;
  Ref<Button> pressed;
  Ref<Button> hovered;
  bool clearPending = false;
  Ref<GameObject> clearIfStill;  // the selection the clearing press saw
};
State& S() {
  static ProcessValue<State> state;
  return state;
}
}  // namespace

void EventSystem::ReadPointer() {
  State& s = S();
  s.pointer = s.source();
  Button* over = EventSystem::ButtonAt(s.pointer.position);
  s.hovered = over;
  // Handling the press before the release lets a sample with both flags set click the button.
  if (s.pointer.wentDown) {
    s.pressed = over && over->interactable ? over : nullptr;
    GameObject* selected = s.selected.get();
    if (selected && !(over && over->gameObject() == selected)) {
      s.clearPending = true;
      s.clearIfStill = selected;
    }
  }
  if (s.pointer.wentUp) {
    Button* button = s.pressed.get();
    // The press is forgotten before the listeners run, so they already see no pressed button.
    // Interactable is tested again since it may have changed during the hold.
    s.pressed = nullptr;
    if (button && button == over && button->interactable) {
      s.selected = button->gameObject();
      button->onClick.Invoke();
    }
  }
}

void EventSystem::EndFrame() {
  State& s = S();
  // If A was selected at the press and a component has since selected B, the two differ and B
  // stays.
  if (s.clearPending && s.selected.get() == s.clearIfStill.get()) s.selected = nullptr;
  s.clearPending = false;
  s.clearIfStill = nullptr;
}

bool EventSystem::IsPointerOverGameObject() { return Raycast(S().pointer.position) != nullptr; }

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* selected) { S().selected = selected; }

Graphic* EventSystem::Raycast(Vector2 screenPosition) {
  auto items = UiDrawList::Build();
  // Going backwards tests the elements drawn last, on top, first.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->raycastTarget && it->elementRect.Contains(screenPosition)) return it->graphic;
  return nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPosition) {
  Graphic* hit = Raycast(screenPosition);
  if (!hit) return nullptr;
  const GameObject* canvasObject = Canvas::Of(*hit->gameObject())->gameObject();
  for (const GameObject* o = hit->gameObject(); o; o = o->parent()) {
    // A disabled button lets the search continue upwards, but one that is merely not interactable
    // is returned and so absorbs the press.
    for (Button* button : o->GetComponents<Button>())
      if (button->enabled()) return button;
    // Tested after the buttons, so one on the canvas object itself still counts.
    if (o == canvasObject) break;
  }
  return nullptr;
}

Button* EventSystem::hoveredButton() { return S().hovered.get(); }

Button* EventSystem::pressedButton() { return S().pressed.get(); }

const PointerSample& EventSystem::pointer() { return S().pointer; }

void EventSystem::SetPointerSource(std::function<PointerSample()> source) {
  S().source = source ? std::move(source) : ReadInput;
}

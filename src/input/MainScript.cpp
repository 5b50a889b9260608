/*
 * Polls one pointer per Update, by touch or by mouse as isTouchEnabled says, and raises the shared
 * events. The UI filter applies to presses alone: moves and releases go out even when their press
 * was held back, so a listener has to remember for itself whether it took the press.
 */
#include "input/MainScript.h"

#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"

REGISTER_COMPONENT(MainScript);

void MainScript::Fields(FieldList<MainScript>& f) {
  f.Add("bgTransform", &MainScript::bgTransform).Add("isTouchEnabled", &MainScript::isTouchEnabled);
}

void MainScript::Awake() {
  instance.Set(this);
  isTouchEnabled = true;
}

void MainScript::OnEnable() {
  if (!bgTransform) return;
  if (auto renderer = bgTransform->GetComponent<SpriteRenderer>())
    maxHeightFromCenter = renderer->bounds().size().y * 0.5f;
}

void MainScript::Update() {
  if (isTouchEnabled) PollTouch();
  else PollMouse();
}

bool MainScript::PressBlockedByUi() {
  // The second test blocks a press anywhere on screen while a UI element is selected, even with
  // the pointer away from it.
  return EventSystem::IsPointerOverGameObject() || EventSystem::currentSelectedGameObject() != nullptr;
}

void MainScript::PollTouch() {
  if (Input::touchCount() < 1) return;
  Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      if (!PressBlockedByUi()) OnMouseDown.Raise(Vector3(touch.position.x, touch.position.y, 0));
      break;
    case TouchPhase::Moved: OnMouseMoved.Raise(); break;
    case TouchPhase::Ended: OnMouseEnded.Raise(); break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
}

void MainScript::PollMouse() {
  // One chain, so a frame raises at most one event, and the frame of a press does not raise a move
  // as well.
  if (Input::GetMouseButtonDown(0)) {
    if (!PressBlockedByUi()) {
      Vector3 p = Input::mousePosition();
      OnMouseDown.Raise(Vector3(p.x, p.y, 0));
    }
  } else if (Input::GetMouseButtonUp(0)) {
    OnMouseEnded.Raise();
  } else if (Input::GetMouseButton(0)) {
    OnMouseMoved.Raise();
  }
}

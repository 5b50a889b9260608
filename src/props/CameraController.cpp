/*
 * Pans the main camera sideways over the background that MainScript provides. Start sets working_
 * only once the camera and a background with a sprite are found, and Update does nothing without
 * it. onTouchMove carries a pan from StartPan through the PanStep calls until the release.
 */
#include "props/CameraController.h"

#include "input/MainScript.h"
#include "monetisation/BrioAdsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"

REGISTER_COMPONENT(CameraController);

void CameraController::Fields(FieldList<CameraController>&) {}

void CameraController::Start() {
  myCamera = Camera::main();
  bgTransform = MainScript::instance ? MainScript::instance->bgTransform : nullptr;
  BrioAdsManager::HideBannerAd();
  if (!myCamera || !bgTransform || !bgTransform->GetComponent<SpriteRenderer>()) {
    Debug::Log(gameObject()->path() + " (CameraController) does not pan: " +
               (!myCamera ? "the scene has no main camera" : "the touch hub's background has no SpriteRenderer"));
    return;
  }
  working_ = true;
  ComputeLimits();
}

void CameraController::ComputeLimits() {
  limitsWidth_ = Screen::width;
  limitsHeight_ = Screen::height;
  // Half the visible width, since orthographicSize is half the height. Size 5 at 1920 x 1080 gives
  // about 8.89; a background 30 wide centred at 0 then allows the camera -6.11 to 6.11.
  float h = myCamera->orthographicSize * static_cast<float>(limitsWidth_) / static_cast<float>(limitsHeight_);
  float b = bgTransform->transform.position().x;
  float w = bgTransform->GetComponent<SpriteRenderer>()->bounds().size().x;
  minimum_CameraX = b - w * 0.5f + h;
  maximum_CameraX = b + w * 0.5f - h;
}

float CameraController::Clamped(float x) const {
  if (x < minimum_CameraX) return minimum_CameraX;
  if (x > maximum_CameraX) return maximum_CameraX;
  return x;
}

void CameraController::Update() {
  if (!working_) return;
  // Done before the input, so a pan step in this frame already uses the new limits.
  if (Screen::width != limitsWidth_ || Screen::height != limitsHeight_) {
    ComputeLimits();
    Transform& camera = myCamera->transform();
    Vector3 at = camera.position();
    camera.SetPosition({Clamped(at.x), at.y, at.z});
  }
  if (Input::GetMouseButtonDown(0)) StartPan();
  else if (Input::GetMouseButtonUp(0)) onTouchMove = false;
  else if (onTouchMove) PanStep();
}

void CameraController::StartPan() {
  if (EventSystem::IsPointerOverGameObject() || EventSystem::currentSelectedGameObject()) return;
  Debug::Log(stop ? "True cc" : "False cc");
  if (stop) return;
  TouchStartingPosition = Input::mousePosition();
  CameraStartingPostion = myCamera->transform().position();
  onTouchMove = true;
}

void CameraController::PanStep() {
  // The start points are kept, so a pan that resumes within the same press catches up with the
  // finger.
  if (stop) return;
  currentTouchPosition = Input::mousePosition();
  // Both points go through the camera as it stands now, so its own movement cancels out and errors
  // don't add up. With the camera at 2 on the press, a finger 1.5 to the right gives 0.5.
  Vector3 d = myCamera->ScreenToWorldPoint(currentTouchPosition) - myCamera->ScreenToWorldPoint(TouchStartingPosition);
  Transform& camera = myCamera->transform();
  camera.SetPosition({Clamped(CameraStartingPostion.x - d.x), camera.position().y, -10});
}

/*
 * Drags the target of an arm along with the pointer and turns the object towards focusPoint. The
 * press stores the distance to the target, each drag step reuses it, and press and release raise
 * and lower the shared camera flag.
 */
#include "props/HingeMachinesObjects.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(HingeMachinesObjects);

void HingeMachinesObjects::Fields(FieldList<HingeMachinesObjects>& f) {
  f.Add("IK_CCD", &HingeMachinesObjects::IK_CCD).Add("focusPoint", &HingeMachinesObjects::focusPoint);
}

void HingeMachinesObjects::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<Collider2D>()) problems.push_back("it has no collider to be pressed on");
  if (!IK_CCD) problems.push_back("IK_CCD, the target of its arm, is not set");
}

void HingeMachinesObjects::Start() { working_ = PassesDesignCheck(*this); }

void HingeMachinesObjects::OnMouseDown() {
  if (!working_) return;
  CameraController::stop = true;
  offset = transform().position() - IK_CCD->transform.position();
}

void HingeMachinesObjects::OnMouseDrag() {
  Camera* camera = Camera::main();
  if (!working_ || !camera) return;
  Vector3 pointer = Input::mousePosition();
  curScreenPoint = {pointer.x, pointer.y, 0};
  // With the object at (3, 2) and the target at (1, 1) on the press, offset is (2, 1), so a
  // pointer at (4, 2) puts the target at (2, 1).
  curPosition = camera->ScreenToWorldPoint(curScreenPoint) - offset;
  IK_CCD->transform.SetPosition(curPosition);
  if (!focusPoint) return;
  Vector3 d = focusPoint->transform.position() - transform().position();
  Quaternion facing = Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f);
  // At 60 frames a second this covers 1/6 of the remaining turn; a frame of 0.1 s or longer covers
  // all of it and no more.
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), facing, std::min(Time::deltaTime * 10.0f, 1.0f)));
}

void HingeMachinesObjects::OnMouseUp() {
  if (working_) CameraController::stop = false;
}

/*
 * Opens and closes a locker on a tap and lets the objects in its areas be dragged while it is
 * open. A press from the touch hub is tested against the region of the current state, then
 * SetCurrentState stores the opposite state and runs the matching movement, which locks or unlocks
 * the contents. The design check in Start has to pass before anything else works, because the
 * later code uses areas, components and pictures without testing them again. The angle-based form
 * swings over time and is guarded by stop; the picture form changes at once and needs no guard.
 */
#include "props/LockerObject.h"

#include "audio/SoundManager.h"
#include "input/MainScript.h"
#include "interaction/Interactable.h"
#include "interaction/PlacingObjectData.h"
#include "platform/camera/Camera.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(LockerObject);

void LockerObject::Fields(FieldList<LockerObject>& f) {
  f.Add("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration)
      .Add("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed)
      .Add("isWorkingIndependently", &LockerObject::isWorkingIndependently)
      .Add("isAngleBased", &LockerObject::isAngleBased)
      .Add("rotationAngleY", &LockerObject::rotationAngleY)
      .Add("OpenStateImage", &LockerObject::OpenStateImage)
      .Add("CloseStateImage", &LockerObject::CloseStateImage)
      .Add("isColliderBased", &LockerObject::isColliderBased)
      .Add("openingSound", &LockerObject::openingSound)
      .Add("closingSound", &LockerObject::closingSound);
}

namespace {
std::string Entry(size_t i) { return "arrayOfAreaUnderConsidration[" + std::to_string(i) + "]"; }
}  // namespace

void LockerObject::CheckDesign(std::vector<std::string>& problems) const {
  for (size_t i = 0; i < arrayOfAreaUnderConsidration.size(); ++i) {
    const Collider2D* collider = arrayOfAreaUnderConsidration[i].get();
    if (!collider) {
      problems.push_back(Entry(i) + " is not set");
      continue;
    }
    GameObject* area = collider->gameObject();
    auto placing = area->GetComponent<PlacingObjectData>();
    if (!placing) {
      problems.push_back(Entry(i) + " '" + area->path() + "' carries no PlacingObjectData");
      continue;
    }
    size_t points = placing->arrayOfPoints.size();
    // SetContentsLocked asks for child i for each point i, so 4 points on an area with 3 children
    // would ask for a child that is not there.
    if (points > static_cast<size_t>(area->transform.childCount()))
      problems.push_back(Entry(i) + " '" + area->path() + "' lists more points than it has children");
    if (points > 0 || placing->isAutoGet) continue;
    for (Transform* child : area->transform.children())
      if (!child->gameObject()->GetComponent<Interactable>())
        problems.push_back("'" + child->gameObject()->path() + "' lies in a point-less area of the locker but carries no Interactable");
  }
  // The pictures are not used in this form, so they may stay unset.
  if (isAngleBased) {
    if (!GetComponent<Collider2D>() && !GetComponent<SpriteRenderer>())
      problems.push_back("an angle-based locker needs a collider or a SpriteRenderer to be tapped on");
    return;
  }
  auto checkPicture = [&](const char* name, const Ref<GameObject>& picture) {
    if (!picture) problems.push_back(std::string(name) + " is not set");
    else if (isColliderBased && !picture->GetComponent<Collider2D>())
      problems.push_back(std::string(name) + " has no collider for its region (isColliderBased)");
    else if (!isColliderBased && !picture->GetComponent<SpriteRenderer>())
      problems.push_back(std::string(name) + " has no SpriteRenderer for its region");
  };
  checkPicture("OpenStateImage", OpenStateImage);
  checkPicture("CloseStateImage", CloseStateImage);
}

void LockerObject::OnEnable() {
  // OnDisable tests the same flag, so it must not change while the component is enabled, or the
  // two would no longer pair up.
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Subscribe(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.Subscribe(this, &LockerObject::OnTouchEnded);
}

void LockerObject::OnDisable() {
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Unsubscribe(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.Unsubscribe(this, &LockerObject::OnTouchEnded);
}

void LockerObject::Start() {
  // Has to come first: LockObjects and CloseTheLocker return at once while working_ is false.
  working_ = PassesDesignCheck(*this);
  if (!working_) return;
  // Read before CloseTheLocker, which turns the door to this angle.
  defaultRotationY = transform().eulerAngles().y;
  LockObjects();
  if (!isAngleBased) {
    // The regions are world bounds copied once, so a picture that is moved later keeps its old
    // region.
    openStateBound = RegionOf(*OpenStateImage, isColliderBased);
    closeStateBound = RegionOf(*CloseStateImage, isColliderBased);
  }
  currentState = lockerState::close;
  CloseTheLocker();
}

Bounds LockerObject::RegionOf(const GameObject& picture, bool fromCollider) {
  if (fromCollider) return picture.GetComponent<Collider2D>()->bounds();
  return picture.GetComponent<SpriteRenderer>()->bounds();
}

bool LockerObject::Contains(Vector3 world) const {
  // When there is a collider it alone decides: switched off, it makes the press miss, and the
  // sprite is not tried instead.
  if (auto collider = GetComponent<Collider2D>()) return collider->enabled() && collider->bounds().Contains(world);
  return GetComponent<SpriteRenderer>()->bounds().Contains(world);
}

bool LockerObject::RegionSwitchedOn() const {
  if (!isColliderBased) return true;
  const Ref<GameObject>& picture = currentState == lockerState::open ? OpenStateImage : CloseStateImage;
  return picture->GetComponent<Collider2D>()->enabled();
}

void LockerObject::SetCurrentState(lockerState value) {
  if (!working_) return;
  currentState = value;
  if (value == lockerState::close) CloseTheLocker();
  else OpenTheLocker();
}

void LockerObject::OnTouchBegin(Vector3 screenPosition) {
  Camera* camera = Camera::main();
  if (!working_ || !camera) return;
  Vector3 world = camera->ScreenToWorldPoint(screenPosition);
  world.z = 0;
  if (isAngleBased) {
    if (!Contains(world)) return;
    CameraController::stop = true;
    // The camera flag is already raised here, so a press on a swinging door holds the camera too,
    // but does not turn the swing round.
    if (stop) return;
    stop = true;
    SetCurrentState(currentState == lockerState::close ? lockerState::open : lockerState::close);
    return;
  }
  // Chosen before the state flips: a closed locker tests closeStateBound and opens, and the next
  // press tests openStateBound and closes it.
  const Bounds& region = currentState == lockerState::open ? openStateBound : closeStateBound;
  if (!region.Contains(world) || !RegionSwitchedOn()) return;
  CameraController::stop = true;
  SetCurrentState(currentState == lockerState::open ? lockerState::close : lockerState::open);
}

void LockerObject::OnTouchEnded() {
  if (working_) CameraController::stop = false;
}

void LockerObject::OpenTheLocker() {
  if (!working_) return;
  if (openingSound) SoundManager::instance->effectSource->PlayOneShot(openingSound);
  if (!isAngleBased) {
    CloseStateImage->SetActive(false);
    OpenStateImage->SetActive(true);
    UnlockObjects();
    return;
  }
  Vector3 world = transform().eulerAngles();
  // The contents are unlocked when the 1 s swing ends, while CloseTheLocker locks them before its
  // swing starts, so a half-open door counts as closed for them. With rotationAngleY 90 and
  // defaultRotationY 0, opening turns the door to 90 and closing brings it back to 0.
  Tween::RotateLocal(gameObject(), {world.x, rotationAngleY, world.z}, 1.0f).OnComplete(this, [this] {
    UnlockObjects();
    stop = false;
  });
}

void LockerObject::CloseTheLocker() {
  if (!working_) return;
  if (closingSound) SoundManager::instance->effectSource->PlayOneShot(closingSound);
  LockObjects();
  if (!isAngleBased) {
    OpenStateImage->SetActive(false);
    CloseStateImage->SetActive(true);
    return;
  }
  Vector3 world = transform().eulerAngles();
  Tween::RotateLocal(gameObject(), {world.x, defaultRotationY, world.z}, 1.0f).OnComplete(this, [this] { stop = false; });
}

void LockerObject::LockObjects() { SetContentsLocked(true); }

void LockerObject::UnlockObjects() { SetContentsLocked(false); }

void LockerObject::SetContentsLocked(bool locked) {
  if (!working_) return;
  for (auto& collider : arrayOfAreaUnderConsidration) {
    Transform& area = collider->transform();
    auto placing = collider->GetComponent<PlacingObjectData>();
    if (!placing->arrayOfPoints.empty()) {
      // Point i is child i of the area, and only the first child of a point counts as the held
      // object. With three points and the middle one empty, the objects under points 0 and 2 are
      // set and point 1 is passed over.
      for (int i = 0; i < static_cast<int>(placing->arrayOfPoints.size()); ++i) {
        Transform* point = area.GetChild(i);
        if (point->childCount() == 0) continue;
        if (auto held = point->GetChild(0)->gameObject()->GetComponent<Interactable>()) held->isAllowToDrag = !locked;
      }
    } else {
      // Without points the area's direct children are the contents, and each must carry an
      // Interactable.
      for (Transform* child : area.children()) child->gameObject()->GetComponent<Interactable>()->isAllowToDrag = !locked;
    }
  }
  for (auto& collider : arrayOfAreaUnderConsidration) {
    collider->SetEnabled(!locked);
    if (isToHideAlsoWhenClosed) collider->gameObject()->SetActive(!locked);
  }
}

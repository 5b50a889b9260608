/*
 * Drags one object at a time, driven by the MainScript mouse events. A press picks the candidate
 * with the highest sorting order and keeps it in the static selectedItem; each move positions and
 * scales it; a release starts a short wait that ends in DropNow. The stop flag is set by the
 * pick-up and cleared by the drop, so a press in between only updates location.
 */
#include "interaction/ItemMover.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "input/MainScript.h"
#include "interaction/Interactable.h"
#include "interaction/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMaskCodec.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "statics/CameraControllerStatics.h"

REGISTER_COMPONENT(ItemMover);

void ItemMover::Fields(FieldList<ItemMover>& f) {
  f.Add("interactableLayer", &ItemMover::interactableLayer)
      .Add("TopYLimit", &ItemMover::TopYLimit)
      .Add("BottomYLimit", &ItemMover::BottomYLimit)
      .Add("minScaling", &ItemMover::minScaling)
      .Add("maxScaling", &ItemMover::maxScaling);
}

namespace {
// Used to switch off the placing areas inside the carried object and to switch them on again after
// the drop. An area gets myCollider2D in its Start, so one that has not started yet is passed
// over.
void SetAreaCollidersEnabled(GameObject* object, bool enabled) {
  for (auto* area : object->GetComponentsInChildren<PlacingObjectData>(true))
    if (area->myCollider2D) area->myCollider2D->SetEnabled(enabled);
}
}  // namespace

void ItemMover::Start() {
  myCamera = Camera::main();
  // Copied once, so a later change of MainScript::maxHeightFromCenter does not reach the clamp in
  // OnTouchMoved.
  screenMaxHeight = MainScript::maxHeightFromCenter;
}

void ItemMover::OnEnable() {
  MainScript::OnMouseDown.Subscribe(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.Subscribe(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.Subscribe(this, &ItemMover::OnTouchEnded);
}

void ItemMover::OnDisable() {
  MainScript::OnMouseDown.Unsubscribe(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.Unsubscribe(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.Unsubscribe(this, &ItemMover::OnTouchEnded);
}

void ItemMover::OnTouchBegin(Vector3 mosPos) {
  Vector3 world = myCamera->ScreenToWorldPoint(mosPos);
  location = {world.x, world.y, 0};
  if (stop) return;
  auto hits = Physics2D::OverlapCircleAll({location.x, location.y}, 0.1f, interactableLayer);
  if (hits.empty()) return;
  Interactable* picked = nullptr;
  // The starting value is also a floor: a candidate with order -100 or lower is not picked. The
  // strict comparison keeps the first of equals, so orders 3, 7, 7 select the first 7.
  int best = -100;
  for (Collider2D* c : hits) {
    auto candidate = c->gameObject()->GetComponent<Interactable>();
    if (!candidate || !candidate->isAllowToDrag) continue;
    int order = candidate->GetHighestSortingOrder();
    if (order > best) {
      best = order;
      picked = candidate.get();
    }
  }
  if (!picked) return;
  GameObject* item = picked->gameObject();

  if (picked->tappingSound) SoundManager::instance->effectSource->PlayOneShot(picked->tappingSound, 1.0f);
  CameraControllerStatics::stop = true;
  stop = true;
  selectedItem = item;
  // Detaching comes first: without a parent, the local rotation set next is also the world
  // rotation.
  item->transform.SetParent(nullptr);
  item->transform.SetLocalRotation(picked->originalRotation);
  // Taken before the first move, so both copies hold the place where the drag began.
  previousPosition = item->transform.position();
  picked->previousPosition = previousPosition;
  picked->StartAction();
  for (auto* r : item->GetComponentsInChildren<SpriteRenderer>(false)) r->sortingLayerName = "Drag_Layer";
  for (auto* r : item->GetComponentsInChildren<SkinnedSpriteMesh>(false)) r->sortingLayerName = "Drag_Layer";
  Vector3 pointer = Input::mousePosition();
  // Keeps the grabbed spot under the pointer. With the object at x = 3 and the pointer at world x
  // = 2.5, the offset is 0.5, and OnTouchMoved adds it back to each new pointer position.
  offset = item->transform.position() - myCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  SetAreaCollidersEnabled(item, false);
  if (picked->isAllowToChangeAnimation)
    if (auto animator = item->GetComponent<Animator>()) animator->PlayFirst();
  picked->StopLoopSound();

  // What follows resets the thing this object last acted on: its animation, its permission to
  // animate and its loop sound. The link is cleared only after an Animator has been found there.
  GameObject* last = picked->lastInteractedWithObject.get();
  if (!last) return;
  auto animator = last->GetComponent<Animator>();
  if (!animator) return;
  animator->PlayFirst();
  if (auto owner = last->GetComponent<Interactable>()) owner->isAllowToChangeAnimation = true;
  if (auto area = last->GetComponent<PlacingObjectData>()) area->StopLoopSound();
  picked->lastInteractedWithObject = nullptr;
}

void ItemMover::OnTouchMoved() {
  // selectedItem stays set during the wait after a release, so moves in that time still carry the
  // object. Without a selection the move is ignored.
  GameObject* item = selectedItem.get();
  if (!item) return;
  Vector3 pointer = Input::mousePosition();
  curScreenPoint = {pointer.x, pointer.y, 0};
  curPosition = myCamera->ScreenToWorldPoint(curScreenPoint) + offset;
  float cameraY = myCamera->transform().position().y;
  // Only the height is limited, relative to the camera: with the camera at y = 1 and
  // screenMaxHeight 5, y stays within -4 and 6. screenMaxHeight must not be negative, since
  // std::clamp needs its bounds in order.
  curPosition.y = std::clamp(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
  item->transform.SetPosition(curPosition);
  // Must follow SetPosition, because the scale is computed from the position the object has now.
  ChangeMyScaleAccordingToWorld(item);
}

void ItemMover::OnTouchEnded() { StartCoroutine(x()); }

Routine ItemMover::x() {
  co_await WaitForSeconds(0.1f);
  DropNow();
}

void ItemMover::DropNow() {
  if (GameObject* item = selectedItem.get()) {
    auto dropped = item->GetComponent<Interactable>();
    // Cleared before EndAction and InteractedWith, so the object no longer counts as selected
    // while they run; the local pointer still serves the lines below.
    selectedItem = nullptr;
    dropped->EndAction();
    dropped->InteractedWith();
    SetAreaCollidersEnabled(item, true);
  }
  // Outside the condition, so panning and new presses are released even when nothing was carried.
  CameraControllerStatics::stop = false;
  stop = false;
}

// With the default limits, y = -1 gives t = 0.5 and a scale of 0.7; at y = 0 or above the scale is
// 0.4, and at -2 or below it is 1. BottomYLimit is a divisor and must not be zero.
void ItemMover::ChangeMyScaleAccordingToWorld(GameObject* objectToScale) {
  float y = objectToScale->transform.position().y;
  // ((TopYLimit + y) - TopYLimit) / BottomYLimit, written so that TopYLimit cancels exactly.
  float t = std::clamp(y / BottomYLimit, 0.0f, 1.0f);
  float s = minScaling + (maxScaling - minScaling) * t;
  objectToScale->transform.SetLocalScale({s, s, s});
}

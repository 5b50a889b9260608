/*
 * Ties a draggable item to an anchor with a thread built from ThreadTemplate. Enabling the item
 * makes or shows the thread, puts its first point on the anchor and keeps its last point in
 * endPoint, which LateUpdate moves along with the item. InteractedWith looks for a listed area
 * around the item and places it there, or sends it back to its starting parent and position.
 */
#include "characters/AttacherObjects.h"

#include "platform/core/Debug.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

REGISTER_COMPONENT(AttacherObjects);

void AttacherObjects::Fields(FieldList<AttacherObjects>& f) {
  f.Inherit<Interactable>()
      .Add("startingStaticPoint", &AttacherObjects::startingStaticPoint)
      .Add("endingMovingPoint", &AttacherObjects::endingMovingPoint)
      .Add("ThreadTemplate", &AttacherObjects::ThreadTemplate)
      .Add("threadMaterial", &AttacherObjects::threadMaterial)
      .Add("threadColor", &AttacherObjects::threadColor)
      .Add("threadWidth", &AttacherObjects::threadWidth);
}


void AttacherObjects::OnEnable() {
  // MakeThread leaves threadUsing empty when it fails, so the next enable tries again; meanwhile
  // endPoint stays empty and LateUpdate does nothing.
  if (!threadUsing) MakeThread();
  ThreadRenderer* thread = threadUsing.get();
  if (!thread) return;
  // One thread for the item's whole life: shown again, and tied again where the anchor is now.
  thread->gameObject()->SetActive(true);
  auto line = thread->GetComponent<LineRenderer>();
  if (!threadMaterial.empty()) line->material = threadMaterial;
  line->colorGradient.SetKeys({{threadColor, 0}, {threadColor, 1}}, {{1, 0}, {1, 1}});
  line->startWidth = threadWidth;
  line->endWidth = threadWidth;
  thread->arrayOfThreadPoints.front()->transform.SetPosition(startingStaticPoint->transform.position());
  endPoint = thread->arrayOfThreadPoints.back().get();
}

void AttacherObjects::MakeThread() {
  GameObject* made = GameObject::Instantiate(ThreadTemplate.get());
  auto thread = made ? made->GetComponent<ThreadRenderer>() : nullptr;
  // Checks what OnEnable goes on to dereference, before threadUsing is set, so a thread that is
  // kept has points and a LineRenderer.
  if (!thread || thread->arrayOfThreadPoints.empty() || !thread->GetComponent<LineRenderer>() || !startingStaticPoint) {
    Debug::Log("Tethered item '" + gameObject()->path() + "' has no thread: its template or anchor is missing");
    if (made) GameObject::Destroy(made);
    return;
  }
  threadUsing = thread.get();
}

// The thread is instantiated without a parent, so hiding or destroying the item does not reach it;
// this method and OnDestroy do that.
void AttacherObjects::OnDisable() {
  if (ThreadRenderer* thread = threadUsing.get()) thread->gameObject()->SetActive(false);
}

void AttacherObjects::OnDestroy() {
  if (ThreadRenderer* thread = threadUsing.get()) GameObject::Destroy(thread->gameObject());
}

void AttacherObjects::Start() {
  StartUp();
  initialPosition = transform().localPosition();
}

void AttacherObjects::LateUpdate() {
  if (GameObject* end = endPoint.get(); end && endingMovingPoint)
    end->transform.SetPosition(endingMovingPoint->transform.position());
}

void AttacherObjects::InteractedWith() {
  Vector3 here = transform().position();
  auto sprite = GetComponent<SpriteRenderer>();
  // A quarter of the width as radius: a sprite 2 units wide searches 0.5 around its centre, so
  // touching an area with its edge alone is not enough.
  float radius = sprite ? sprite->bounds().size().x * 0.25f : boundsArea * 0.25f;
  for (Collider2D* c : Physics2D::OverlapCircleAll({here.x, here.y}, radius)) {
    auto area = c->gameObject()->GetComponent<PlacingObjectData>();
    if (!area) continue;
    // The index matters as well as the match, since the search for a point below takes the area's
    // place in this list.
    for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
      if (arrayOfAreasToCollideWith[i].get() != c) continue;
      Debug::Log("Object is dragged inside an area");
      if (area->arrayOfPoints.empty()) {
        transform().SetParent(&area->transform());
        // Set after the parent, because a local scale counts against whichever parent is in force.
        transform().SetLocalScale(originalScale);
        PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType, area->myAudioSource);
        ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
        return;
      }
      int p = FindNearestAvailableChildPointInArea(static_cast<int>(i));
      // No point to take here: the search goes on, and the item is sent back only when no other
      // overlapping area takes it.
      if (p == -1) continue;
      PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType, area->myAudioSource);
      SettleOnPoint(*area, *area->arrayOfPoints[static_cast<size_t>(p)]);
      return;
    }
  }
  ResetAttacherObject();
}

// The parent is restored first, as the scale, rotation and initialPosition are local values that
// would mean something else under another parent.
void AttacherObjects::ResetAttacherObject() {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  transform().SetParent(initParent ? &initParent->transform : nullptr);
  transform().SetLocalScale(originalScale);
  transform().SetLocalRotation(originalRotation);
  Tween::MoveLocal(gameObject(), initialPosition, 0.25f);
}

void AttacherObjects::CheckContent(ContentCheck& check) {
  for (const AttacherObjects* component : check.Components<AttacherObjects>()) {
    const AttacherObjects& c = *component;
    GameObject& o = *c.gameObject();
    if (!c.startingStaticPoint) check.Fault(o, "a tethered item has an anchor (startingStaticPoint)");
    if (!c.endingMovingPoint) check.Fault(o, "a tethered item has a point for the thread's end (endingMovingPoint)");
    // Two points are needed because with one, front and back are the same object, and LateUpdate
    // would pull it off the anchor.
    auto thread = c.ThreadTemplate ? c.ThreadTemplate->GetComponent<ThreadRenderer>() : nullptr;
    if (!thread || !c.ThreadTemplate->GetComponent<LineRenderer>())
      check.Fault(o, "ThreadTemplate is an object with a ThreadRenderer and a LineRenderer");
    else if (thread->arrayOfThreadPoints.size() < 2)
      check.Fault(*c.ThreadTemplate, "a thread has at least 2 points");
    if (!o.GetComponent<SpriteRenderer>()) check.Fault(o, "a tethered item has a sprite renderer on its own object");
  }
}

/*
 * Prepares a drop area and keeps its placement data. Each enabling can regather the points from
 * the children and recompute the sorting order, while Start makes the collider a trigger and gives
 * looping areas an audio source. ItemMover relies on the results: it switches myCollider2D during
 * a drag and calls StopLoopSound when an object is taken away.
 */
#include "interaction/PlacingObjectData.h"

#include "interaction/PlacementLoopSource.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(PlacingObjectData);

void PlacingObjectData::Fields(FieldList<PlacingObjectData>& f) {
  f.Add("arrayOfPoints", &PlacingObjectData::arrayOfPoints)
      .Add("isAutoGet", &PlacingObjectData::isAutoGet)
      .Add("isManualMode", &PlacingObjectData::isManualMode)
      .Add("objectForReference_SP", &PlacingObjectData::objectForReference_SP)
      .Add("objectForReference_SMI", &PlacingObjectData::objectForReference_SMI)
      .AddInRange("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject,
                  -Renderer::kMaxDesignerOrder, Renderer::kMaxDesignerOrder)
      .Add("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset)
      .Add("clipToPlay", &PlacingObjectData::clipToPlay)
      .Add("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds)
      .Add("isLoopType", &PlacingObjectData::isLoopType)
      .Add("ClipVolume", &PlacingObjectData::ClipVolume);
}

void PlacingObjectData::OnEnable() {
  if (isAutoGet) {
    // Emptied first, so enabling the area again does not list the children twice. Any points set
    // by the designer are replaced too.
    arrayOfPoints.clear();
    for (Transform* child : transform().children()) arrayOfPoints.push_back(child->gameObject());
  }
  if (!isManualMode) getSortingOrderToPlace();
}

void PlacingObjectData::Start() {
  myCollider2D = GetComponent<Collider2D>();
  // The area's object must carry a Collider2D, as the result is used directly.
  myCollider2D->isTrigger = true;
  if (isLoopType) {
    myAudioSource = AddPlacementLoopSource(gameObject(), ClipVolume);
  }
}

int PlacingObjectData::getSortingOrderToPlace() {
  if (isManualMode) return sortingOrderOfPlacingObject;
  // The mesh is tested second so that it overwrites the sprite's result. With neither reference
  // set, the stored value is returned unchanged.
  if (objectForReference_SP)
    sortingOrderOfPlacingObject = Renderer::OffsetOrder(objectForReference_SP->sortingOrder, 1);
  if (objectForReference_SMI)
    sortingOrderOfPlacingObject = Renderer::OffsetOrder(objectForReference_SMI->sortingOrder, 1);
  return sortingOrderOfPlacingObject;
}

void PlacingObjectData::StopLoopSound() {
  // Start adds a source only to looping areas, so for the others there is nothing to stop.
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = nullptr;
}

void PlacingObjectData::AddMarkedPoints(std::vector<Vector3>& worldPoints) const {
  // Appends to the caller's list without clearing it, and leaves out empty entries.
  for (auto& point : arrayOfPoints)
    if (point) worldPoints.push_back(point->transform.position());
}

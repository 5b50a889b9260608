#include "interaction/PlacingObjectData.h"
#include "interaction/PlacementLoopSource.h"
#include "platform/render/DebugMarkers.h"

REGISTER_COMPONENT(PlacingObjectData);

namespace {
const bool pointsMarked = (DebugMarkers::AddSource([](std::vector<Vector3>& points) {
                             for (auto* area : GameObject::FindObjectsOfType<PlacingObjectData>())
                               for (auto& point : area->arrayOfPoints)
                                 if (point) points.push_back(point->transform.position());
                           }),
                           true);
}  // namespace

void PlacingObjectData::OnEnable() {
  if (isAutoGet) {
    arrayOfPoints.clear();
    for (Transform* child : transform().children()) arrayOfPoints.push_back(child->gameObject());
  }
  if (!isManualMode) getSortingOrderToPlace();
}

void PlacingObjectData::Start() {
  myCollider2D = GetComponent<Collider2D>();
  myCollider2D->isTrigger = true;
  if (isLoopType) {
    myAudioSource = AddPlacementLoopSource(gameObject(), ClipVolume);
  }
}

int PlacingObjectData::getSortingOrderToPlace() {
  if (isManualMode) return sortingOrderOfPlacingObject;
  if (objectForReference_SP) sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder + 1;
  if (objectForReference_SMI) sortingOrderOfPlacingObject = objectForReference_SMI->sortingOrder + 1;
  return sortingOrderOfPlacingObject;
}

void PlacingObjectData::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = nullptr;
}

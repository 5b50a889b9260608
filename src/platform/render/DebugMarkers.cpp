/*
 * Gathers the points of all DebugMarked components found in the scene into one list, each
 * component appending its own.
 */
#include "platform/render/DebugMarkers.h"

#include "platform/core/GameObject.h"

std::vector<Vector3> DebugMarkers::Collect() {
  std::vector<Vector3> points;
  for (const DebugMarked* marked : GameObject::FindObjectsOfType<DebugMarked>()) marked->AddMarkedPoints(points);
  return points;
}

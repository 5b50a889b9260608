/*
 * Builds the world-to-pixel mapping from a camera's centre and size, treating a drawable side
 * below 1 as 1.
 */
#include "platform/backend/sdl/WorldView.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"

WorldView WorldView::Of(Vector3 centre, float orthographicSize, float aspect, int width, int height) {
  float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  WorldView view;
  view.pixelsPerUnitX = view.pixelsPerUnitY = Camera::PixelsPerUnit(orthographicSize, aspect, w, h);
  view.originX = w * 0.5f - centre.x * view.pixelsPerUnitX;
  // The sign differs from x because pixel y runs downwards. Centre (2, 1) at 72 pixels a unit in
  // 1280 × 720 puts the origin at (496, 432).
  view.originY = h * 0.5f + centre.y * view.pixelsPerUnitY;
  return view;
}

WorldView WorldView::OfMainCamera(int width, int height) {
  if (const Camera* camera = Camera::main())
    return Of(camera->transform().position(), camera->orthographicSize, camera->aspect(), width, height);
  return Of({0, 0, 0}, 5, 0, width, height);
}

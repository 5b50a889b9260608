#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// The orthographic camera. Screen positions are pixels with y upwards from the bottom-left; the
// view is centred on the camera's world position and is 2 × orthographicSize units high.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5;  // half the view's height in world units
  // Width / height of the view; 0 follows the screen.
  float aspectOverride = 0;
  float aspect() const;
  void SetAspect(float a) { aspectOverride = a; }
  // Screen pixels per world unit, the same across and up: the view (2 × orthographicSize units
  // high, aspect() times as wide) fits the screen whole and unstretched, centred on the camera.
  // So a fixed aspect never distorts the picture: a screen of another shape shows more of the
  // world beside the view (wider screens) or above and below it (taller ones).
  float pixelsPerUnit() const;
  // Through pixelsPerUnit(); z: the camera's z plus the screen point's z (and back), as a camera
  // looking along +z does.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // pixelsPerUnit() for a view of that size and aspect (0: the area's own) in a width x height
  // area: the backends use it for their drawable, whose pixels may be finer than the screen's.
  static float PixelsPerUnit(float orthographicSize, float aspect, float width, float height);
  // The camera tagged "MainCamera" (or the first camera) that is active, or nullptr; cameras
  // are taken in creation order. Valid for the frame only.
  static Camera* main();

  static void Fields(FieldList<Camera>& f);
};

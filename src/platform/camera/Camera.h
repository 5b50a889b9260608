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
  // z: the camera's z plus the screen point's z (and back), as a camera looking along +z does.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The camera tagged "MainCamera" (or the first camera) that is active, or nullptr; cameras
  // are taken in creation order. Valid for the frame only.
  static Camera* main();

  static void Fields(FieldList<Camera>& f);
};

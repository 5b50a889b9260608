#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The orthographic camera. Screen positions are pixels with y upwards from the bottom-left.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height in world units
  // Width / height of the view; 0 follows the screen.
  float aspectOverride = 0;
  float aspect() const;
  void SetAspect(float a) { aspectOverride = a; }
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The camera tagged "MainCamera" (or the first camera) that is active, or nullptr.
  static Camera* main();
};

// The size of the game's screen in pixels.
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
};

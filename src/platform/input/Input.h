#pragma once
#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // pixels, y upwards
  TouchPhase phase = TouchPhase::Began;
};

// The primary pointer is touch 0 and mouse button 0 at once, whatever drives it (mouse, finger,
// script). The back key is Escape (or the phone's back key).
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector3 mousePosition();
  static bool GetBackKeyDown();
  static bool GetBackKey();
};

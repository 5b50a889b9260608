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
//
// Backends and test scripts feed events (Pointer*, SetBackKey) as they arrive; they take effect
// when the next frame starts, in the order fed. A finger (and the back key) changes between up and
// down at most once a frame, so a press and release fed between two frames are seen in two
// frames and neither is lost. Frame by frame, for one finger:
//
//   fed before the frame        touch phase this frame   mouse button 0 (primary finger)
//   PointerDown                 Began                    Down, held
//   nothing                     Stationary               held
//   PointerMove (new position)  Moved                    held
//   PointerUp                   Ended (listed once more) Up
//   PointerCancel               Canceled                 Up
//   PointerDown + PointerUp     Began, then Ended next   Down, then Up next frame
//   PointerDown + PointerMove   Began where it went down, then Moved next frame
//
// The primary pointer is the finger that went down while no other was on the screen; a second
// finger is listed as a further touch and never drives the mouse view. Touches are listed in the
// order they went down. With no finger down, a move of pointer 0 is the mouse hovering.
class Input {
 public:
  static int touchCount();
  // The touch at `index` (0 to touchCount() - 1); throws std::out_of_range otherwise.
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  // The primary pointer's last position (z = 0).
  static Vector3 mousePosition();
  static bool GetBackKeyDown();
  static bool GetBackKey();

  // Feeding. `pointerId` tells fingers apart; the mouse is pointer 0.
  static void PointerDown(Vector2 pixels, int pointerId = 0);
  static void PointerMove(Vector2 pixels, int pointerId = 0);
  static void PointerUp(Vector2 pixels, int pointerId = 0);
  // The system took the touch away (a call, a gesture): it ends without a release position.
  static void PointerCancel(int pointerId = 0);
  static void SetBackKey(bool down);

  // Applies the events fed since the last frame: the frame's first step (engine/Engine.h).
  static void BeginFrame();
};

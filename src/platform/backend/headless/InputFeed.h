#pragma once
#include "platform/core/Math.h"

// Scripted input for the headless backend and the test harness: the one place that feeds the
// input service, so that service's feeding names are easy to follow. The primary pointer stays
// where the last press or move put it. Each call takes effect from the next frame.
class InputFeed {
 public:
  struct Pointer {
    Vector2 position;  // screen pixels, y up
    bool held = false;
  };
  static void PointerDown(Vector2 screen);
  static void PointerMove(Vector2 screen);
  static void PointerUp();
  static void SetBackKey(bool down);
  // What was fed last (the harness's state dump shows it).
  static Pointer pointer();
  static bool backKey();
};

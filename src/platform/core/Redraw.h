#pragma once
#include <cstdint>

#include "platform/core/ProcessValue.h"

// Requests to draw the next frame. The window skips drawing a frame that would look like the one
// on screen: one that nothing requested and whose lists (world, UI, GUI, camera) are unchanged.
// Requests come from everything that moves: every transform change, running tweens, routines
// that resumed, animators that evaluated and particle systems with live particles; anything that
// changes the picture some other way requests a frame too.
struct Redraw {
  static void Request() { ++requests; }
  static inline ProcessValue<uint64_t> requests{0};  // requests since process start; only grows
};

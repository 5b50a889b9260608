#pragma once
#include <cstdint>

#include "platform/core/ProcessValue.h"

// Requests to draw the next frame. The window skips drawing a frame that would look like the one
// on screen: one that nothing requested and whose lists (world, UI, GUI, camera) are unchanged.
// Requests come from everything that moves: every transform change, running tweens, routines
// that resumed and particle systems with live particles; anything that changes the picture some
// other way requests a frame too. An animator asks nothing itself: what its clips set reaches a
// transform or a renderer's field, so a clip that holds still (a dog sitting, a settled balloon)
// leaves the picture, and the processor, alone.
struct Redraw {
  static void Request() { ++requests; }
  static inline ProcessValue<uint64_t> requests{0};  // requests since process start; only grows
};

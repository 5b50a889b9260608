#pragma once
#include <cstdint>

// Game time of the current frame. deltaTime is scaled by timeScale (0 freezes game time);
// unscaledDeltaTime is the real frame time.
struct Time {
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline double time = 0;
  static inline double unscaledTime = 0;
  static inline uint64_t frameCount = 0;
  // The step of the headless loop, seconds.
  static inline float fixedStep = 1.0f / 60.0f;
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
  }
};

#pragma once
#include <cstdint>

#include "platform/core/ProcessValue.h"

// Game time of the current frame. deltaTime is scaled by timeScale (0 freezes game time);
// unscaledDeltaTime is the real frame time.
struct Time {
  static inline ProcessValue<float> deltaTime{0};
  static inline ProcessValue<float> unscaledDeltaTime{0};
  static inline ProcessValue<float> timeScale{1};
  static inline ProcessValue<double> time{0};
  static inline ProcessValue<double> unscaledTime{0};
  static inline ProcessValue<uint64_t> frameCount{0};
  // The step of the headless loop, seconds (the start options may set it).
  static inline ProcessValue<float> fixedStep{1.0f / 60.0f};
};

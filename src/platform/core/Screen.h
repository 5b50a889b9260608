#pragma once

#include "platform/core/ProcessValue.h"

// The size of the game's screen in pixels.
struct Screen {
  static inline ProcessValue<int> width{1280};
  static inline ProcessValue<int> height{720};
};

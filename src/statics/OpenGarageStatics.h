#pragma once
#include "platform/core/ProcessValue.h"

// The scene hand-over value of the garage opener (props/), here so that the car park game
// (games/) can read it without the opener; OpenGarage derives from this struct.
struct OpenGarageStatics {
  // The child has walked into the car park through the opener; read and cleared by the car park.
  static inline ProcessValue<bool> directEntry{false};
};

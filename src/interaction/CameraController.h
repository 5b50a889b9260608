#pragma once
#include "platform/core/ProcessValue.h"

// The camera's pause flag: every component that takes a press for itself raises it at the press
// and lowers it at the release, and the camera neither starts nor continues a pan while it is up.
class CameraController {
 public:
  static inline ProcessValue<bool> stop{false};
};

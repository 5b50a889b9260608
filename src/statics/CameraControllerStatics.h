#pragma once
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneInstance.h"

class CameraController;

// The statics of the camera controller (camera panning, props/), here so that every folder can
// use them before and without the component. The component derives from this struct, so code
// that includes it writes CameraController::stop; earlier folders write CameraControllerStatics::stop.
struct CameraControllerStatics {
  // The camera pause flag, false at start: every component that takes a press for itself raises
  // it at the press and lowers it at the release; no pan starts or goes on while it is up.
  static inline ProcessValue<bool> stop{false};
  // The camera controller of the current scene, set when it is created.
  static inline SceneInstance<CameraController> instance;
};

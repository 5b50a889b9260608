#pragma once
#include <string>

#include "platform/core/ProcessValue.h"

// The scene hand-over values of the return buttons (flow/), here so that the doors (props/),
// built before them, can read and clear them; SceneReturnScript derives from this struct.
struct SceneReturnScriptStatics {
  // Set by a return button's click; read and cleared by the first door of the next scene.
  static inline ProcessValue<bool> sceneExit{false};
  // The scene in which a return component last started: the one the child came back from.
  static inline ProcessValue<std::string> sceneName;
};

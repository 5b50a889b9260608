#pragma once
#include "platform/core/ProcessValue.h"

// The scene hand-over value of the loading screen (flow/), here so that the folders built before
// it (the garage opener, the doors) can set it; LoadingScene derives from this struct.
struct LoadingSceneStatics {
  // Catalogue number of the scene that the loading screen loads next; 0 at process start, so a
  // loading scene opened without a request leads to the main menu.
  static inline ProcessValue<int> SceneNumber{0};
};

#pragma once
#include "platform/core/ProcessValue.h"

// The loading screen's hand-over value and its way in (flow/), here so that the folders built
// before it (the garage opener, the doors) can use them; LoadingScene derives from this struct
// and defines LoadScene.
struct LoadingSceneStatics {
  // Catalogue number of the scene that the loading screen loads next; 0 at process start, so a
  // loading scene opened without a request leads to the main menu.
  static inline ProcessValue<int> SceneNumber{0};

  // Stores the number in SceneNumber and asks for the loading screen, which replaces the current
  // scene at the end of the frame and then leads to the catalogue scene of that number. A number
  // whose scene the content does not hold asks for nothing and leaves SceneNumber as it was: one
  // log line, the current scene's fader uncovers the screen again, and the result is false.
  static bool LoadScene(int sceneNumber);
};

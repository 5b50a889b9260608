// The game's entry: a window by default; --headless steps a scene without one and can take a
// picture of its last frame.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

int main(int argc, char** argv) {
  bool headless = false;
  std::string scene, screenshot;
  int frames = 1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--headless") headless = true;
    else if (arg == "--scene") scene = value();
    else if (arg == "--frames") frames = std::atoi(value().c_str());
    else if (arg == "--screenshot") screenshot = value();
    else {
      std::cerr << "Unknown option " << arg << "\n";
      return 64;
    }
  }
  auto load = [&] { return scene.empty() || SceneManager::LoadNow(scene); };
  int status = 0;
  if (!headless) {
    status = GameWindow::Run({.start = load});
  } else {
    OffscreenRenderer offscreen(1280, 720);
    status = load() ? 0 : 1;
    for (int frame = 1; status == 0 && frame <= frames; ++frame) {
      if (frame == frames && !screenshot.empty()) offscreen.CaptureNextFrame(screenshot);
      Engine::Step(Time::fixedStep);
    }
    if (status == 0 && !screenshot.empty() && !offscreen.captureSaved()) status = 1;
  }
  // The scene is taken down while the engine's services still exist.
  ProcessState::ResetAll();
  return status;
}

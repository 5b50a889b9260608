// The game's entry: a window by default; --headless steps a scene without one and can take a
// picture of its last frame.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/core/Engine.h"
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
  if (!headless) return GameWindow::Run({.start = load});

  OffscreenRenderer offscreen(1280, 720);
  if (!load()) return 1;
  for (int frame = 1; frame <= frames; ++frame) {
    if (frame == frames && !screenshot.empty()) offscreen.CaptureNextFrame(screenshot);
    Engine::Step(Time::fixedStep);
  }
  return screenshot.empty() || offscreen.captureSaved() ? 0 : 1;
}

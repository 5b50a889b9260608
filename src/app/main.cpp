// The game's entry: a window by default; --headless steps a scene without one (and can take a
// picture of its last frame); --validate checks the content.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/RunOptions.h"
#include "platform/engine/StartUp.h"
#include "platform/reflect/ContentPaths.h"

namespace {
// The first scene of the catalogue that the content holds.
std::string FirstScene() {
  for (const std::string& name : SceneManager::buildList())
    if (std::filesystem::exists(ContentPath("scenes/" + name + ".json"))) return name;
  return "";
}

int RunHeadlessWithPicture(const RunOptions& options) {
  if (options.screenshot.empty()) return RunHeadless(options);
  OffscreenRenderer offscreen(1280, 720);
  if (!offscreen.ok()) return 1;
  return RunHeadless(options, [&] {
    offscreen.DrawOnce();
    return offscreen.SavePng(options.screenshot);
  });
}

int RunWindow(const RunOptions& options) {
  ApplyStartOptions(options);
  // A child's games differ from one start to the next; headless runs and tests keep the fixed
  // seed, so they repeat.
  Random::InitState(std::random_device{}());
  std::string scene = options.scene.empty() ? FirstScene() : options.scene;
  if (scene.empty()) {
    Debug::Log("The content holds no scene of the catalogue to start with");
    return 1;
  }
  return GameWindow::Run({.frames = options.frames, .start = [scene] { return SceneManager::LoadNow(scene); }});
}
}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  std::string error;
  if (!ParseRunOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "playtown: %s\n%s", error.c_str(), RunOptionsUsage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", RunOptionsUsage());
    return 0;
  }
  InstallEngine();
  if (options.validate) return RunValidate(options);
  AnimationClip::parseOnPlay = true;  // a run that plays reads only the clips it plays
  int status = options.headless ? RunHeadlessWithPicture(options) : RunWindow(options);
  ProcessState::ResetAll();  // the scene goes down while every service it uses still exists
  return status;
}
